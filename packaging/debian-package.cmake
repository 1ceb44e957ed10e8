# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Run by cpack, as its External generator's script, once it has installed the build into its
# staging folder: makes the Debian package of what it staged, with Debian's own tools, so that the
# same sources give the same bytes on any file system. dpkg-shlibdeps says what the program needs
# of the libraries, as it says it for Debian's own packages; the files go in in the order of their
# names, each with the source's time and root for its owner; the Installed-Size counts each file
# in whole KiB and each folder as one, as Debian's tools count it. The control file's fields come
# from packaging.cmake, as CPACK_DEBIAN_PACKAGE_* variables, and the package's name from
# CPACK_DEBIAN_FILE_NAME.

set(tree ${CPACK_TEMPORARY_DIRECTORY})

# What the program needs, as dpkg-shlibdeps finds it from where a package's files are built: a
# source folder with a control file, which need say nothing, around the package's own folder,
# DEBIAN.
file(MAKE_DIRECTORY ${tree}/DEBIAN ${tree}/debian)
file(WRITE ${tree}/debian/control "")
file(GLOB_RECURSE programs LIST_DIRECTORIES false ${tree}/*/games/* ${tree}/*/bin/*)
execute_process(COMMAND dpkg-shlibdeps -O ${programs}
                WORKING_DIRECTORY ${tree}
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${tree}/debian)
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")

# Each file in whole KiB, each folder as one.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
list(FILTER entries EXCLUDE REGEX "^${tree}/DEBIAN")
set(kib 0)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
        math(EXPR kib "${kib} + 1")
    else()
        file(SIZE ${entry} bytes)
        math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
endforeach()

# The long description as a control file holds it: each line indented, an empty one as a dot.
string(REPLACE "\n\n" "\n.\n" description "${CPACK_PACKAGE_DESCRIPTION}")
string(REPLACE "\n" "\n " description "${description}")
file(WRITE ${tree}/DEBIAN/control "\
Package: ${CPACK_PACKAGE_NAME}
Version: ${CPACK_PACKAGE_VERSION}
Architecture: ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Installed-Size: ${kib}
Depends: ${depends}
Section: ${CPACK_DEBIAN_PACKAGE_SECTION}
Priority: ${CPACK_DEBIAN_PACKAGE_PRIORITY}
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${description}
")

# The checksums of the files, in the order of their names.
file(GLOB_RECURSE files RELATIVE ${tree} LIST_DIRECTORIES false ${tree}/*)
list(FILTER files EXCLUDE REGEX "^DEBIAN/")
list(SORT files)
set(checksums "")
foreach(path IN LISTS files)
    file(MD5 ${tree}/${path} checksum)
    string(APPEND checksums "${checksum}  ${path}\n")
endforeach()
file(WRITE ${tree}/DEBIAN/md5sums "${checksums}")
file(CHMOD ${tree}/DEBIAN DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${tree}/DEBIAN/control ${tree}/DEBIAN/md5sums PERMISSIONS
     OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# dpkg-deb brings later times back to SOURCE_DATE_EPOCH but keeps earlier ones, such as those of
# files installed from an old checkout: every file takes that time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find ${tree} -exec touch --no-dereference
                            --date=@$ENV{SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
set(package ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME})
execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${package})
