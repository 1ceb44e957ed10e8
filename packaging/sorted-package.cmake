# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Run by cpack once it has made a package. cpack takes the files in the order that the file system
# lists them, which differs from one file system to the next, so the same sources could give
# other bytes elsewhere. The package is made again here from the same staged files, in the order
# of their names.

# The files under `folder` as paths relative to `base`, in the order of their names.
function(sorted_files folder base result)
    file(GLOB_RECURSE files RELATIVE ${base} LIST_DIRECTORIES false ${folder}/*)
    list(SORT files)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Beside the staged tree cpack leaves its own parts of a Debian package: the tree alone goes
# into the new one, with cpack's control file and checksums of the files listed in order. dpkg-deb
# takes the files in order and makes root their owner.
function(make_debian_package package)
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/sorted)
    file(REMOVE_RECURSE ${tree})
    file(GLOB staged RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
    list(REMOVE_ITEM staged control md5sums debian-binary control.tar.gz data.tar.gz)
    file(MAKE_DIRECTORY ${tree})
    foreach(entry IN LISTS staged)
        file(RENAME ${CPACK_TEMPORARY_DIRECTORY}/${entry} ${tree}/${entry})
    endforeach()
    # cpack counts each folder as the size the file system gives it, which differs between file
    # systems too: the Installed-Size is counted again as Debian's tools count it, each file in
    # whole KiB and each folder as one.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
    set(kib 0)
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${entry})
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE ${entry} bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${CPACK_TEMPORARY_DIRECTORY}/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
           "${control}")
    file(MAKE_DIRECTORY ${tree}/DEBIAN)
    file(WRITE ${tree}/DEBIAN/control "${control}")
    sorted_files(${tree} ${tree} files)
    list(FILTER files EXCLUDE REGEX "^DEBIAN/")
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
    # dpkg-deb brings later times back to SOURCE_DATE_EPOCH but keeps earlier ones, such as
    # those of files installed from an old checkout: every file takes that time.
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        execute_process(COMMAND find ${tree} -exec touch --no-dereference
                                --date=@$ENV{SOURCE_DATE_EPOCH} {} +
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# An archive holds the one folder that cpack staged, or what is in it, file by file.
function(make_archive package)
    if(CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
        set(base ${CPACK_TOPLEVEL_DIRECTORY})
    else()
        set(base ${CPACK_TEMPORARY_DIRECTORY})
    endif()
    sorted_files(${CPACK_TEMPORARY_DIRECTORY} ${base} files)
    set(list ${CPACK_TOPLEVEL_DIRECTORY}/sorted-files)
    list(JOIN files "\n" lines)
    file(WRITE ${list} "${lines}\n")
    if(package MATCHES "\\.zip$")
        set(compression "")
        set(format zip)
    else()
        set(compression z)
        set(format gnutar)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf${compression} ${package}
                            --format=${format} --files-from=${list}
                    WORKING_DIRECTORY ${base} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        make_debian_package(${package})
    else()
        make_archive(${package})
    endif()
endforeach()
