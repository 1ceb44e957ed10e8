# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# Run by cpack once it has made an archive, a tar.gz or a zip. cpack takes the files in the order
# that the file system lists them, which differs from one file system to the next, so the same
# sources could give other bytes elsewhere. The archive is made again here from the same staged
# files, in the order of their names. (A Debian package is made so from the start, by
# debian-package.cmake.)

# The files under `folder` as paths relative to `base`, in the order of their names.
function(sorted_files folder base result)
    file(GLOB_RECURSE files RELATIVE ${base} LIST_DIRECTORIES false ${folder}/*)
    list(SORT files)
    set(${result} ${files} PARENT_SCOPE)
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
    make_archive(${package})
endforeach()
