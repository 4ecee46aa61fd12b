#!/usr/bin/env bash
# Checks for the system packages the build needs; installs the missing ones
# with apt-get when run as root, otherwise names them.
set -u
missing=()
need() { # package, test command...
  local package=$1; shift
  "$@" >/dev/null 2>&1 || missing+=("$package")
}
need cmake command -v cmake
need g++ command -v g++
need make command -v make
need ninja-build command -v ninja
need libncurses-dev test -e /usr/include/ncursesw/curses.h -o -e /usr/include/curses.h
need libgtest-dev test -e /usr/include/gtest/gtest.h
need libbenchmark-dev test -e /usr/include/benchmark/benchmark.h
need tmux command -v tmux
need clang command -v clang++
need libclang-rt-14-dev bash -c 'ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a'
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" && exit 0
  echo "apt-get could not install: ${missing[*]}" >&2
  exit 1
fi
echo "Missing system packages: ${missing[*]}" >&2
echo "Install them with: sudo apt-get install ${missing[*]}" >&2
exit 1
