# Cross-building on Debian for another architecture of its own, whose
# libraries are installed beside the build machine's (multiarch: libfoo:armhf
# in /usr/lib/arm-linux-gnueabihf). VYK_TARGET_TRIPLET names the target
# (arm-linux-gnueabihf, aarch64-linux-gnu), VYK_TARGET_QEMU the qemu-user
# program that runs its programs here (qemu-arm-static, qemu-aarch64-static).
# Every step of the build and of the tests that runs a built program goes
# through that emulator.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT VYK_TARGET_TRIPLET)
  message(FATAL_ERROR "Name the target with -DVYK_TARGET_TRIPLET=arm-linux-gnueabihf (or aarch64-linux-gnu)")
endif()
# The try_compile projects of CMake see the toolchain again: pass the names on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VYK_TARGET_TRIPLET VYK_TARGET_QEMU)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${VYK_TARGET_TRIPLET}")
set(CMAKE_C_COMPILER ${VYK_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VYK_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VYK_TARGET_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${VYK_TARGET_TRIPLET}-pkg-config)
# Libraries and packages of the target only; headers from /usr/include are
# shared by every architecture, those that differ lie in /usr/include/<triplet>.
set(CMAKE_FIND_ROOT_PATH /usr/${VYK_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
if(VYK_TARGET_QEMU)
  # -L: the target's dynamic loader and C library, as the cross compiler links them.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VYK_TARGET_QEMU} -L /usr/${VYK_TARGET_TRIPLET})
endif()
