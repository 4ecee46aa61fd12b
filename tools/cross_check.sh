#!/usr/bin/env bash
# Cross-builds VYK for another architecture of Debian, runs its command-line
# tests under qemu-user and compares a session of the command line with the
# machine's own build:
#   cross_check.sh armhf|arm64 BUILD_DIR JOBS
# What it needs is installed by ensure_deps.sh (the cross compiler,
# qemu-user-static, and the target's ncurses, libvterm and googletest through
# multiarch); googletest is built from Debian's sources where the target's
# package cannot be had.
set -eu
arch=${1:?name the architecture: armhf or arm64}
build=${2:-build}/cross-$arch
jobs=${3:-8}
case $arch in
  armhf) triplet=arm-linux-gnueabihf; qemu=qemu-arm-static ;;
  arm64) triplet=aarch64-linux-gnu; qemu=qemu-aarch64-static ;;
  *) echo "cross_check.sh: no cross build for \"$arch\" (armhf or arm64)" >&2; exit 2 ;;
esac
source_dir=$(cd "$(dirname "$0")/.." && pwd)

bash "$source_dir/tools/ensure_deps.sh" cross "$arch"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

gtest_options=()
if [ ! -e /usr/lib/$triplet/libgtest.a ]; then
  [ -d /usr/src/googletest ] || { echo "No googletest for $arch: install libgtest-dev:$arch or googletest" >&2; exit 1; }
  cmake -S /usr/src/googletest -B "$build/googletest" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/debian-cross.cmake" -DVYK_TARGET_TRIPLET=$triplet \
    -DCMAKE_INSTALL_PREFIX="$build/googletest/installed"
  cmake --build "$build/googletest" -j "$jobs" --target install
  gtest_options=(-DGTest_ROOT="$build/googletest/installed")
fi

cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DVYK_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/debian-cross.cmake" \
  -DVYK_TARGET_TRIPLET=$triplet -DVYK_TARGET_QEMU=$qemu "${gtest_options[@]}"
# The default target whole: the bash completion and the practice screens are
# made by the built program, under the emulator.
cmake --build "$build" -j "$jobs"
file "$build/vyk" 2>/dev/null || true
# The command line's tests (export, import, diff, restore, log, rebuild,
# schema, sample, and the manual's examples), each program under qemu.
(cd "$build" && ctest -L cli --output-on-failure -j "$jobs")
# The same session of the command line by this machine's own vyk and by the
# cross-built one: the same outputs and game files, byte for byte.
native=${2:-build}/cross-native
cmake -S "$source_dir" -B "$native" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVYK_TESTS=OFF
cmake --build "$native" -j "$jobs" --target vyk
bash "$source_dir/tools/cross_compare.sh" "$native/vyk" "$build/emulated/vyk" "$build/compared"
