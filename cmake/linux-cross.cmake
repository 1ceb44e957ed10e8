# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Cross build for Linux on another machine with Debian's cross compilers. The preset that uses
# this file names the machine: BUCKET_PUZZLE_CROSS is its GNU triplet (aarch64-linux-gnu for
# 64-bit ARM, arm-linux-gnueabihf for 32-bit ARM with hardware floating point, as on a Raspberry
# Pi), beside its processor, its names in Debian and in the Linux archives, and the qemu-user
# command that runs its programs here, with the dynamic loader and libraries that the cross
# toolchain keeps under /usr/<triplet>.
set(CMAKE_SYSTEM_NAME Linux)
# Every check that builds a program reads this file again and needs the same machine.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BUCKET_PUZZLE_CROSS)
if(NOT BUCKET_PUZZLE_CROSS)
    message(FATAL_ERROR "BUCKET_PUZZLE_CROSS must name the machine by its GNU triplet")
endif()

set(CMAKE_C_COMPILER ${BUCKET_PUZZLE_CROSS}-gcc)
set(CMAKE_CXX_COMPILER ${BUCKET_PUZZLE_CROSS}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${BUCKET_PUZZLE_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
