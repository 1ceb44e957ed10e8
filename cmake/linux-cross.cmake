# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Cross build for Linux on another machine with Debian's cross compilers; the programs run under
# qemu-user. BUCKET_PUZZLE_CROSS names the machine by its GNU triplet: aarch64-linux-gnu (64-bit
# ARM) or arm-linux-gnueabihf (32-bit ARM with hardware floating point, as on a Raspberry Pi).
set(CMAKE_SYSTEM_NAME Linux)
# Every check that builds a program reads this file again and needs the same machine.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BUCKET_PUZZLE_CROSS)

# The machine as the processor, Debian, the Linux archives and qemu call it.
if(BUCKET_PUZZLE_CROSS STREQUAL "aarch64-linux-gnu")
    set(CMAKE_SYSTEM_PROCESSOR aarch64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    set(BUCKET_PUZZLE_MACHINE aarch64)
    set(qemu qemu-aarch64)
elseif(BUCKET_PUZZLE_CROSS STREQUAL "arm-linux-gnueabihf")
    set(CMAKE_SYSTEM_PROCESSOR armv7l)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
    set(BUCKET_PUZZLE_MACHINE armhf)
    set(qemu qemu-arm)
else()
    message(FATAL_ERROR "BUCKET_PUZZLE_CROSS must be aarch64-linux-gnu or arm-linux-gnueabihf, "
                        "not \"${BUCKET_PUZZLE_CROSS}\"")
endif()

set(CMAKE_C_COMPILER ${BUCKET_PUZZLE_CROSS}-gcc)
set(CMAKE_CXX_COMPILER ${BUCKET_PUZZLE_CROSS}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${BUCKET_PUZZLE_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The dynamic loader and libraries of that machine are where the cross compiler keeps them.
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${BUCKET_PUZZLE_CROSS})
