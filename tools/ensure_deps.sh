#!/usr/bin/env bash
# Checks for the system packages that one make target needs; installs the
# missing ones with apt-get when run as root, otherwise names them.
#   ensure_deps.sh build|check|bench|fuzz|package
#   ensure_deps.sh cross armhf|arm64   (the target's libraries through multiarch)
set -u
target=${1:-check}
arch=${2:-}
required=()
optional=()
missing_required=()
missing_optional=()

has_header() { for h in "$@"; do [ -e "$h" ] && return 0; done; return 1; }
has_fuzzer_runtime() { compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' >/dev/null; }

check() { # kind package test...
  local kind=$1 package=$2; shift 2
  "$@" >/dev/null 2>&1 && return
  if [ "$kind" = required ]; then missing_required+=("$package"); else missing_optional+=("$package"); fi
}

check required cmake command -v cmake
check required g++ command -v g++
check required make command -v make
check optional ninja-build command -v ninja
check required libncurses-dev has_header /usr/include/ncursesw/curses.h /usr/include/curses.h
check required nlohmann-json3-dev has_header /usr/include/nlohmann/json.hpp
case $target in
  check)
    check required libgtest-dev has_header /usr/include/gtest/gtest.h
    check required tmux command -v tmux
    # The terminal emulator that renders what VYK sends, in the tests.
    check required libvterm-dev has_header /usr/include/vterm.h
    # The manual's examples use jq; the package test runs where lintian is.
    check required jq command -v jq
    check optional lintian command -v lintian
    # The schema is checked against the import by an independent validator.
    check optional python3-jsonschema python3 -c 'import jsonschema'
    # The fuzz targets are built by `make check` only where clang is present.
    check optional clang command -v clang++
    check optional libclang-rt-14-dev has_fuzzer_runtime
    ;;
  bench)
    check required libbenchmark-dev has_header /usr/include/benchmark/benchmark.h
    # The import's reference.
    check required jq command -v jq
    ;;
  package)
    check required dpkg-dev command -v dpkg-shlibdeps
    # The package is checked by lintian after it is built.
    check required lintian command -v lintian
    ;;
  fuzz)
    check required clang command -v clang++
    check required libclang-rt-14-dev has_fuzzer_runtime
    ;;
  cross)
    case $arch in
      armhf) triplet=arm-linux-gnueabihf; qemu=qemu-arm-static ;;
      arm64) triplet=aarch64-linux-gnu; qemu=qemu-aarch64-static ;;
      *) echo "ensure_deps.sh: no cross build for \"$arch\" (armhf or arm64)" >&2; exit 2 ;;
    esac
    check required g++-$triplet command -v $triplet-g++
    check required qemu-user-static command -v $qemu
    check required libncurses-dev:$arch has_header /usr/lib/$triplet/libncursesw.so
    check required libvterm-dev:$arch has_header /usr/lib/$triplet/libvterm.so
    # The target's googletest, or Debian's sources of it to build it from.
    if ! has_header /usr/lib/$triplet/libgtest.a; then
      check optional libgtest-dev:$arch has_header /usr/lib/$triplet/libgtest.a
      check optional googletest has_header /usr/src/googletest/CMakeLists.txt
    fi
    ;;
esac

wanted=("${missing_required[@]}" "${missing_optional[@]}")
[ ${#wanted[@]} -eq 0 ] && exit 0
if [ "${EUID:-$(id -u)}" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${wanted[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$target" = cross ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    dpkg --add-architecture "$arch"
  fi
  if apt-get update -qq && apt-get install -y -qq "${wanted[@]}"; then exit 0; fi
  # An optional package that cannot be had must not stop the build.
  [ ${#missing_required[@]} -eq 0 ] || { echo "apt-get could not install: ${missing_required[*]}" >&2; exit 1; }
  apt-get install -y -qq "${missing_required[@]}" >/dev/null 2>&1 || true
  exit 0
fi
if [ ${#missing_optional[@]} -gt 0 ]; then
  echo "Optional packages missing: ${missing_optional[*]} (sudo apt-get install ${missing_optional[*]})" >&2
fi
if [ ${#missing_required[@]} -gt 0 ]; then
  echo "Missing system packages: ${missing_required[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing_required[*]}" >&2
  exit 1
fi
exit 0
