# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Cross build for 64-bit Windows with MinGW-w64 (the POSIX threads flavour, which GoogleTest
# needs), the programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, a program runs without the MinGW runtime's DLLs beside it. The linker
# strips it and writes no time into its header, so the same sources give the same bytes; strip
# would write the time of its own run there.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")

# Wine keeps its prefix in the build tree, never in the home folder, and its own messages off
# the programs' standard error.
set(BUCKET_PUZZLE_WINE_ENVIRONMENT WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${BUCKET_PUZZLE_WINE_ENVIRONMENT} wine)
