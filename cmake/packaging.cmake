# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# What cpack makes of the install: a Debian package of the usual tree, or an archive of the one
# folder (a zip for Windows, a tar.gz elsewhere). The time stamps inside come from the
# SOURCE_DATE_EPOCH variable when it is set, so that a release can be rebuilt byte for byte.

set(CPACK_PACKAGE_VENDOR "The bucket-puzzle developers")
set(CPACK_PACKAGE_CONTACT "The bucket-puzzle developers <maintainers@bucket-puzzle.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
bucket-puzzle walks you through the classic puzzle of the two buckets:
bucket A holds 5 litres and bucket B holds 7, and the only moves are to
fill A, to empty B, and to pour A into B until B is full or A is empty.

Tell it how many litres you want in both buckets together, from 0 to 11,
and it prints a numbered table of the operations that get you there, with
the litres in each bucket and their total after every step.]])
# Windows programs come stripped from the linker (see its toolchain file).
if(NOT WIN32)
    set(CPACK_STRIP_FILES ON)
endif()
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The machine in the names of the Unix archives and the Debian packages: the cross presets name
# theirs; a native build is for this machine, which cpack asks dpkg for.
if(NOT BUCKET_PUZZLE_MACHINE)
    set(BUCKET_PUZZLE_MACHINE ${CMAKE_SYSTEM_PROCESSOR})
endif()

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # Windows' Extract All makes a folder of the zip's name and unpacks into it: the files stand
    # at the top of the zip, so that they stand at the top of that folder.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(BUCKET_PUZZLE_ONE_FOLDER)
    set(CPACK_GENERATOR TGZ)
    string(TOLOWER ${CMAKE_SYSTEM_NAME} system)
    set(CPACK_PACKAGE_FILE_NAME
        ${PROJECT_NAME}-${PROJECT_VERSION}-${BUCKET_PUZZLE_MACHINE}-${system})
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    if(BUCKET_PUZZLE_DEBIAN_ARCHITECTURE)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${BUCKET_PUZZLE_DEBIAN_ARCHITECTURE})
    endif()
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # dpkg-shlibdeps reads the libraries the program is linked with off the binary; for another
    # machine it finds them, with their versions, among that machine's installed packages.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# Every package made again with its files in order, whatever the file system.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sorted-package.cmake)

include(CPack)

# The recipes of the other Linux families, which build their packages from the source tarball,
# with the same name, version and descriptions.
configure_file(${PROJECT_SOURCE_DIR}/packaging/rpm/bucket-puzzle.rpmbuild.in
               packaging/bucket-puzzle.rpmbuild @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/arch/PKGBUILD.in packaging/PKGBUILD @ONLY)
