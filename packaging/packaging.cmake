# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

# What the build installs and packages, beside the program: the license under the name that each
# system expects, the notices of what the program holds of others, the documents filled in from
# the templates beside this file, where each goes; then what cpack makes of the install, the
# recipes of the other Linux families, and the facts of the build that the release and the tests
# read. Each job is a function of its own, its inputs and outputs named; bucket_puzzle_packaging
# does them all:
#
# bucket_puzzle_packaging(PROGRAM target LINKED how NOTICES on-or-off UNCOVERED note-or-stop
#                         RELEASE_FACTS json)
# for the program `target`, linked as `how` says (dynamic, static or static-pie), with the notices
# of what it holds where NOTICES is on, a file of the link that the toolchain's notices do not
# cover noted in them or stopping the build as UNCOVERED says, and the release's facts,
# packaging/release.json's text. It gives the program's target the properties
# BUCKET_PUZZLE_MANUAL_PAGE (the manual page that it makes, where it makes one) and
# BUCKET_PUZZLE_LINK_MAP (the linker's map of the program, where the notices need one).

# What a shipped build makes, and for which machine, its preset states outright; the build checks
# it against the toolchain rather than guess it, and writes it down with its other facts, where the
# release and the tests read it. A build that states nothing ships nothing: its package is the one
# that its layout gives, for the machine that its compiler builds for.
set(BUCKET_PUZZLE_PACKAGE "" CACHE STRING
    "The package that cpack makes: deb, archive (a tar.gz for Linux) or zip (for Windows); \
empty for the one that the layout gives")
set(BUCKET_PUZZLE_MACHINE "" CACHE STRING
    "The machine, as the archives name it; empty for the one that the compiler builds for")
set(BUCKET_PUZZLE_UNAME "" CACHE STRING
    "What `uname -m` prints on that machine, where it is not the machine's name, for its README")
set(BUCKET_PUZZLE_DEBIAN_ARCHITECTURE "" CACHE STRING
    "The machine, as Debian names it, for a Debian package; empty for dpkg's own")

# What every package says of itself, and the recipes with them.
set(CPACK_PACKAGE_VENDOR "The bucket-puzzle developers")
set(CPACK_PACKAGE_CONTACT "The bucket-puzzle developers <maintainers@bucket-puzzle.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Flush left: every package format indents it in its own way.
set(CPACK_PACKAGE_DESCRIPTION [[
bucket-puzzle walks you through the classic puzzle of the two buckets:
bucket A holds 5 litres and bucket B holds 7, and the only moves are to
fill A, to empty B, and to pour A into B until B is full or A is empty.

Tell it how many litres you want in both buckets together, from 0 to 11,
and it prints a numbered table of the operations that get you there, with
the litres in each bucket and their total after every step.]])

# bucket_puzzle_target(KIND var MACHINE var UNAME var DEBIAN_ARCHITECTURE var)
# The package that this build makes (deb, archive or zip) and its machine, by the archives' name,
# what `uname -m` prints there, and Debian's name for it where the package is Debian's: as the
# cache states them, or as the layout and the compiler give them, checked against the toolchain.
function(bucket_puzzle_target)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "KIND;MACHINE;UNAME;DEBIAN_ARCHITECTURE" "")
    if(WIN32)
        set(layout_package zip)
    elseif(BUCKET_PUZZLE_ONE_FOLDER)
        set(layout_package archive)
    else()
        set(layout_package deb)
    endif()
    if(NOT BUCKET_PUZZLE_PACKAGE)
        set(kind ${layout_package})
    elseif(BUCKET_PUZZLE_PACKAGE STREQUAL layout_package AND
           NOT (layout_package STREQUAL "archive" AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"))
        set(kind ${BUCKET_PUZZLE_PACKAGE})
    else()
        message(FATAL_ERROR "bucket-puzzle: BUCKET_PUZZLE_PACKAGE=${BUCKET_PUZZLE_PACKAGE} asks for "
            "a package that this build cannot make: a zip is for Windows, an archive for Linux with "
            "BUCKET_PUZZLE_ONE_FOLDER=ON, a Debian package for Linux with it OFF. This build, for "
            "${CMAKE_SYSTEM_NAME}, makes a ${layout_package}: configure it with that, or with the "
            "preset of the package you want.")
    endif()
    set(machine ${BUCKET_PUZZLE_MACHINE})
    if(NOT machine)
        set(machine ${CMAKE_SYSTEM_PROCESSOR})
    endif()
    set(uname ${BUCKET_PUZZLE_UNAME})
    if(NOT uname)
        set(uname ${machine})
    endif()
    string(REPLACE " or " ";" unames "${uname}")
    if(NOT CMAKE_SYSTEM_PROCESSOR IN_LIST unames)
        message(FATAL_ERROR "bucket-puzzle: BUCKET_PUZZLE_MACHINE=${machine} states a machine "
            "whose `uname -m` is ${uname}, and this compiler builds for ${CMAKE_SYSTEM_PROCESSOR}: "
            "configure on such a machine, or with the preset for ${CMAKE_SYSTEM_PROCESSOR}.")
    endif()
    set(debian_architecture ${BUCKET_PUZZLE_DEBIAN_ARCHITECTURE})
    if(kind STREQUAL "deb" AND NOT debian_architecture)
        execute_process(COMMAND dpkg --print-architecture
                        OUTPUT_VARIABLE debian_architecture
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    set(${given_KIND} ${kind} PARENT_SCOPE)
    set(${given_MACHINE} ${machine} PARENT_SCOPE)
    set(${given_UNAME} ${uname} PARENT_SCOPE)
    set(${given_DEBIAN_ARCHITECTURE} "${debian_architecture}" PARENT_SCOPE)
endfunction()

# bucket_puzzle_source_dates(DATE var CHANGELOG_DATE var)
# The date that the manual page and the package recipes carry, as each writes it: the source's
# own, so that the same source gives the same documents. SOURCE_DATE_EPOCH where it is set, else
# the last commit's time, else, in an unpacked source tarball, the time of its files, which is
# that commit's too.
function(bucket_puzzle_source_dates)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "DATE;CHANGELOG_DATE" "")
    set(DATE_format "%Y-%m-%d")
    set(CHANGELOG_DATE_format "%a %b %d %Y")
    set(from_git OFF)
    if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        find_package(Git QUIET)
        set(from_git ${Git_FOUND})
    endif()
    foreach(kind IN ITEMS DATE CHANGELOG_DATE)
        set(format "${${kind}_format}")
        set(date "")
        if(DEFINED ENV{SOURCE_DATE_EPOCH})
            # string(TIMESTAMP) gives the time that SOURCE_DATE_EPOCH holds.
            string(TIMESTAMP date "${format}" UTC)
        elseif(from_git)
            # In UTC and English, whatever the machine's zone and language.
            execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
                                    ${GIT_EXECUTABLE} log -1 "--format=%cd"
                                    "--date=format-local:${format}"
                            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                            OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
        if(NOT date)
            file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt date "${format}" UTC)
        endif()
        set(${given_${kind}} "${date}" PARENT_SCOPE)
    endforeach()
endfunction()

# bucket_puzzle_notices(PROGRAM target LINKED how UNCOVERED note-or-stop LICENSE_NAME name
#                       NOTICES var LINK_MAP var)
# Writes the notices of what the program holds of the libraries that it is linked with, which
# go beside the license, named `name`: where it is linked statically, the components of the
# toolchain's notices (packaging/notices/) that the linker's map of its link names, and, for
# Windows, the system's DLLs that it imports. Gives the notices' file, and the map where it takes
# one (else empty).
function(bucket_puzzle_notices)
    set(inputs PROGRAM LINKED UNCOVERED LICENSE_NAME)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "${inputs};NOTICES;LINK_MAP" "")
    set(program ${given_PROGRAM})
    set(link_map "")
    if(WIN32)
        set(notices ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt)
        set(windows_only --crlf --toolchain mingw-w64 --program $<TARGET_FILE:${program}>
                         --objdump ${CMAKE_OBJDUMP})
    else()
        set(notices ${CMAKE_CURRENT_BINARY_DIR}/NOTICES)
        set(windows_only --toolchain gnu)
    endif()
    if(NOT given_LINKED STREQUAL "dynamic")
        set(link_map ${CMAKE_CURRENT_BINARY_DIR}/bucket-puzzle.map)
        target_link_options(${program} PRIVATE LINKER:-Map=${link_map})
        set(held static ${link_map} ${notices} --build ${PROJECT_BINARY_DIR} ${windows_only}
                   --uncovered ${given_UNCOVERED})
    else()
        set(held dynamic $<TARGET_FILE:${program}> ${notices})
    endif()
    add_custom_command(OUTPUT ${notices}
        COMMAND ${Python3_EXECUTABLE} ${notices_script} ${held}
                --program-version ${PROJECT_VERSION} --license-file ${given_LICENSE_NAME}
        DEPENDS ${notices_sources} ${program} VERBATIM)
    add_custom_target(notices ALL DEPENDS ${notices})
    set(${given_NOTICES} ${notices} PARENT_SCOPE)
    set(${given_LINK_MAP} "${link_map}" PARENT_SCOPE)
endfunction()

# bucket_puzzle_install(PROGRAM target LINKED how NOTICES file-or-empty LICENSE_NAME name
#                       MACHINE machine UNAME uname DATE date
#                       PROGRAM_DESTINATION var LICENSE_DESTINATION var MANUAL_PAGE var)
# Installs the program and, beside it, its documents, the license under `name` and the notices
# where there are any: side by side in one folder where BUCKET_PUZZLE_ONE_FOLDER is on, else
# where a Linux system keeps each. Gives where the program and the license go, under the prefix,
# and the manual page that it makes, where it makes one (else empty).
function(bucket_puzzle_install)
    set(inputs PROGRAM LINKED NOTICES LICENSE_NAME MACHINE UNAME DATE)
    set(outputs PROGRAM_DESTINATION LICENSE_DESTINATION MANUAL_PAGE)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "${inputs};${outputs}" "")
    set(program ${given_PROGRAM})
    set(linked ${given_LINKED})
    set(notices ${given_NOTICES})
    set(license_name ${given_LICENSE_NAME})
    # As the templates name them.
    set(BUCKET_PUZZLE_MACHINE ${given_MACHINE})
    set(BUCKET_PUZZLE_UNAME ${given_UNAME})
    set(BUCKET_PUZZLE_DATE ${given_DATE})
    set(manual_page "")

    if(BUCKET_PUZZLE_ONE_FOLDER)
        # Everything side by side, as it is unpacked: the program, how to run it, the license and the
        # notices.
        set(BUCKET_PUZZLE_PROGRAM_DESTINATION .)
        set(BUCKET_PUZZLE_LICENSE_DESTINATION .)
        if(WIN32)
            # Text files that Windows' editors open with a double-click, with the line ends they show.
            configure_file(packaging/windows/README.txt README.txt @ONLY NEWLINE_STYLE WIN32)
            configure_file(LICENSE ${license_name} @ONLY NEWLINE_STYLE WIN32)
            set(documents ${CMAKE_CURRENT_BINARY_DIR}/README.txt
                          ${CMAKE_CURRENT_BINARY_DIR}/${license_name})
        else()
            configure_file(packaging/linux/README README @ONLY)
            configure_file(man/bucket-puzzle.6.in bucket-puzzle.6 @ONLY)
            set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/bucket-puzzle.6)
            set(documents ${CMAKE_CURRENT_BINARY_DIR}/README ${manual_page} LICENSE)
        endif()
        install(FILES ${documents} ${notices} DESTINATION .)
    else()
        set(BUCKET_PUZZLE_PROGRAM_DESTINATION ${CMAKE_INSTALL_BINDIR})
        configure_file(man/bucket-puzzle.6.in man/bucket-puzzle.6 @ONLY)
        configure_file(packaging/debian/changelog packaging/changelog COPYONLY)
        set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/man/bucket-puzzle.6)
        set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog)
        # Manual pages and changelogs are installed compressed, as Debian expects them, where gzip is
        # at hand; man reads them either way. -n leaves the build's time out of the bytes.
        find_program(BUCKET_PUZZLE_GZIP gzip)
        if(BUCKET_PUZZLE_GZIP)
            foreach(document IN ITEMS manual_page changelog)
                set(path ${${document}})
                add_custom_command(OUTPUT ${path}.gz
                    COMMAND ${BUCKET_PUZZLE_GZIP} -9 -n -k -f ${path}
                    DEPENDS ${path} VERBATIM)
                set(${document} ${path}.gz)
            endforeach()
            add_custom_target(compressed_documents ALL DEPENDS ${manual_page} ${changelog})
        else()
            message(STATUS "bucket-puzzle: no gzip, so the manual page and the changelog are "
                           "installed uncompressed")
        endif()
        install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
        if(BUCKET_PUZZLE_LICENSE_LAYOUT STREQUAL "licenses")
            set(BUCKET_PUZZLE_LICENSE_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME})
            install(FILES LICENSE ${notices} DESTINATION ${BUCKET_PUZZLE_LICENSE_DESTINATION})
        else()
            set(BUCKET_PUZZLE_LICENSE_DESTINATION ${CMAKE_INSTALL_DOCDIR})
            # The copyright file in Debian's format says, besides the program's license, how it is
            # linked.
            if(notices)
                set(copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright)
                add_custom_command(OUTPUT ${copyright}
                    COMMAND ${Python3_EXECUTABLE} ${notices_script} copyright
                            $<TARGET_FILE:${program}> ${copyright}
                            --program-version ${PROJECT_VERSION} --linked ${linked}
                    DEPENDS ${notices_sources} ${program} packaging/debian/copyright VERBATIM)
                add_custom_target(copyright ALL DEPENDS ${copyright})
            else()
                set(copyright packaging/debian/copyright)
            endif()
            install(FILES ${copyright} ${notices} DESTINATION ${CMAKE_INSTALL_DOCDIR})
        endif()

        # The README says where the program, its license and its notices are, under the prefix that
        # the install is given, which only the install knows: it is filled in then.
        if(CMAKE_INSTALL_BINDIR STREQUAL "games")
            set(BUCKET_PUZZLE_PATH_NOTE
                "\nThat folder is on the path of ordinary users, but not on root's.\n")
        endif()
        if(linked STREQUAL "dynamic")
            set(BUCKET_PUZZLE_NOTICES_NOTE [[
    The program is linked dynamically with the system's C and C++ libraries
    and holds none of their code.]])
        elseif(notices)
            set(BUCKET_PUZZLE_NOTICES_NOTE [[
    The program is linked statically, and so holds parts of the C and C++
    libraries. NOTICES, beside the license, names them with their versions and
    licenses, says how to relink the program with a changed C library, and
    that whoever passes the program on passes its source on with it, or a
    written offer of it.]])
        else()
            set(BUCKET_PUZZLE_NOTICES_NOTE [[
    The program is linked statically, and so holds parts of the C and C++
    libraries, whose notices this build did not write (-DBUCKET_PUZZLE_NOTICES=ON
    writes them): whoever passes the program on passes those on with it.]])
        endif()
        configure_file(packaging/installed/README packaging/README.in @ONLY)
        set(readme ${CMAKE_CURRENT_BINARY_DIR}/packaging/README)
        install(CODE "
            file(READ [[${readme}.in]] readme)
            string(CONFIGURE \"\${readme}\" readme)
            file(WRITE [[${readme}]] \"\${readme}\")
        ")
        install(FILES ${changelog} ${readme} DESTINATION ${CMAKE_INSTALL_DOCDIR})
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${BUCKET_PUZZLE_PROGRAM_DESTINATION})
    set(${given_PROGRAM_DESTINATION} ${BUCKET_PUZZLE_PROGRAM_DESTINATION} PARENT_SCOPE)
    set(${given_LICENSE_DESTINATION} ${BUCKET_PUZZLE_LICENSE_DESTINATION} PARENT_SCOPE)
    set(${given_MANUAL_PAGE} "${manual_page}" PARENT_SCOPE)
endfunction()

# bucket_puzzle_cpack(KIND kind ARTIFACT name DEBIAN_ARCHITECTURE architecture)
# What cpack makes of the install, named `name`: a Debian package of the usual tree, or an archive
# of the one folder (a zip for Windows, a tar.gz elsewhere). The time stamps inside come from the
# SOURCE_DATE_EPOCH variable when it is set, so that a release can be rebuilt byte for byte.
function(bucket_puzzle_cpack)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "KIND;ARTIFACT;DEBIAN_ARCHITECTURE" "")
    # Windows programs come stripped from the linker (see its toolchain file).
    if(NOT WIN32)
        set(CPACK_STRIP_FILES ON)
    endif()
    set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    if(given_KIND STREQUAL "zip")
        set(CPACK_GENERATOR ZIP)
        # Windows' Extract All makes a folder of the zip's name and unpacks into it: the files stand
        # at the top of the zip, so that they stand at the top of that folder.
        set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    elseif(given_KIND STREQUAL "archive")
        set(CPACK_GENERATOR TGZ)
    else()
        # cpack stages the install, and Debian's own tools make the package of it: cpack's DEB
        # generator counts into Installed-Size the size that each folder takes on the disk, which
        # differs from one file system to the next (61 KiB on ext4, 33 on tmpfs, for the same
        # files), so the same sources would give other bytes elsewhere.
        set(CPACK_GENERATOR External)
        set(CPACK_EXTERNAL_ENABLE_STAGING ON)
        set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/debian-package.cmake)
        # Installed under DESTDIR, so that the install puts its own prefix in what it writes.
        set(CPACK_SET_DESTDIR ON)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${given_DEBIAN_ARCHITECTURE})
        set(CPACK_DEBIAN_PACKAGE_SECTION games)
        set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    endif()
    set(CPACK_DEBIAN_FILE_NAME ${given_ARTIFACT})
    # The name of cpack's folders, and of an archive, to which it adds the extension.
    string(REGEX REPLACE "\\.(deb|tar\\.gz|zip)$" "" CPACK_PACKAGE_FILE_NAME ${given_ARTIFACT})

    # Every archive made again with its files in order, whatever the file system.
    if(NOT given_KIND STREQUAL "deb")
        set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/sorted-package.cmake)
    endif()

    include(CPack)
endfunction()

# bucket_puzzle_recipes(MACHINE machine PACKAGE_RELEASE release CHANGELOG_DATE date)
# Writes the RPM and Arch recipes into packaging/ of the build tree, and the release's
# into packaging/release/.
function(bucket_puzzle_recipes)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "MACHINE;PACKAGE_RELEASE;CHANGELOG_DATE" "")
    # As the templates name them.
    set(BUCKET_PUZZLE_MACHINE ${given_MACHINE})
    set(BUCKET_PUZZLE_PACKAGE_RELEASE ${given_PACKAGE_RELEASE})
    set(BUCKET_PUZZLE_CHANGELOG_DATE "${given_CHANGELOG_DATE}")
    # The recipes of the other Linux families, which build their packages from the source tarball,
    # with the same name, version and descriptions: as a distribution builds them, linked with the
    # system's libraries, and as the release builds its own packages, statically (see the recipes).
    set(BUCKET_PUZZLE_RECIPE_PRESET packager)
    set(BUCKET_PUZZLE_RPM_RELEASE ${BUCKET_PUZZLE_PACKAGE_RELEASE})
    set(BUCKET_PUZZLE_ARCH_DEPENDS "'gcc-libs' 'glibc'")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/rpm/bucket-puzzle.spec.in
                   packaging/bucket-puzzle.spec @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/arch/PKGBUILD.in packaging/PKGBUILD @ONLY)
    set(BUCKET_PUZZLE_RECIPE_PRESET packager-static)
    set(BUCKET_PUZZLE_RPM_RELEASE ${BUCKET_PUZZLE_PACKAGE_RELEASE}.static)
    set(BUCKET_PUZZLE_ARCH_DEPENDS "")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/rpm/bucket-puzzle.spec.in
                   packaging/release/bucket-puzzle.spec @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/arch/PKGBUILD.in packaging/release/PKGBUILD @ONLY)
endfunction()

# bucket_puzzle_build_facts(LINKED how KIND kind ARTIFACT name MACHINE machine UNAME uname
#                          DEBIAN_ARCHITECTURE architecture PROGRAM_DESTINATION folder
#                          LICENSE_DESTINATION folder LICENSE_NAME name NOTICES file-or-empty)
function(bucket_puzzle_build_facts)
    set(inputs LINKED KIND ARTIFACT MACHINE UNAME DEBIAN_ARCHITECTURE PROGRAM_DESTINATION
               LICENSE_DESTINATION LICENSE_NAME NOTICES)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "${inputs}" "")
    # What the build decided and was told, in one file for whatever would otherwise decide it again:
    # how the program is linked, the package that cpack makes of it and its machine, what runs it on
    # this machine, and where the install puts each file, under its prefix.
    set(one_folder false)
    if(BUCKET_PUZZLE_ONE_FOLDER)
        set(one_folder true)
    endif()
    if(given_NOTICES)
        cmake_path(GET given_NOTICES FILENAME notices_name)
        set(installed_notices "${given_LICENSE_DESTINATION}/${notices_name}")
    endif()
    cmake_path(SET installed_program NORMALIZE
               "${given_PROGRAM_DESTINATION}/bucket-puzzle${CMAKE_EXECUTABLE_SUFFIX}")
    cmake_path(SET installed_license NORMALIZE "${given_LICENSE_DESTINATION}/${given_LICENSE_NAME}")
    cmake_path(SET installed_notices NORMALIZE "${installed_notices}")
    # What runs the program on this machine when it is built for another, as its toolchain or preset
    # says: a JSON list of the command's words, empty where it needs none.
    set(emulator "[]")
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        string(JSON length LENGTH "${emulator}")
        string(JSON emulator SET "${emulator}" ${length} "\"${word}\"")
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/bucket-puzzle-build.json @ONLY CONTENT [[{
        "version": "@PROJECT_VERSION@",
        "linked": "@given_LINKED@",
        "machine": "@given_MACHINE@",
        "uname": "@given_UNAME@",
        "debian_architecture": "@given_DEBIAN_ARCHITECTURE@",
        "artifact": {"kind": "@given_KIND@", "name": "@given_ARTIFACT@"},
        "license_layout": "@BUCKET_PUZZLE_LICENSE_LAYOUT@",
        "one_folder": @one_folder@,
        "emulator": @emulator@,
        "installed": {
            "program": "@installed_program@",
            "license": "@installed_license@",
            "notices": "@installed_notices@"
        }
    }
    ]])
endfunction()

function(bucket_puzzle_packaging)
    set(inputs PROGRAM LINKED NOTICES UNCOVERED RELEASE_FACTS)
    cmake_parse_arguments(PARSE_ARGV 0 given "" "${inputs}" "")
    set(program ${given_PROGRAM})
    bucket_puzzle_target(KIND kind MACHINE machine UNAME uname
                         DEBIAN_ARCHITECTURE debian_architecture)
    # The release's facts: the package release of the RPM and Arch packages, and the name that it
    # gives its file of this kind, where the release takes its other files' names from too.
    string(JSON package_release GET "${given_RELEASE_FACTS}" "package release")
    string(JSON artifact GET "${given_RELEASE_FACTS}" files ${kind})
    set(BUCKET_PUZZLE_MACHINE ${machine})
    set(BUCKET_PUZZLE_DEBIAN_ARCHITECTURE ${debian_architecture})
    string(CONFIGURE "${artifact}" artifact @ONLY)
    bucket_puzzle_source_dates(DATE date CHANGELOG_DATE changelog_date)

    # The license goes beside the program under the name that its system expects, or, in the usual
    # tree, into Debian's copyright file or where the other families keep licenses.
    if(BUCKET_PUZZLE_ONE_FOLDER AND WIN32)
        set(license_name LICENSE.txt)
    elseif(BUCKET_PUZZLE_ONE_FOLDER OR BUCKET_PUZZLE_LICENSE_LAYOUT STREQUAL "licenses")
        set(license_name LICENSE)
    else()
        set(license_name copyright)
    endif()
    set(notices "")
    set(link_map "")
    if(given_NOTICES)
        bucket_puzzle_notices(PROGRAM ${program} LINKED ${given_LINKED} UNCOVERED ${given_UNCOVERED}
                              LICENSE_NAME ${license_name} NOTICES notices LINK_MAP link_map)
    endif()
    bucket_puzzle_install(PROGRAM ${program} LINKED ${given_LINKED} NOTICES "${notices}"
                          LICENSE_NAME ${license_name} MACHINE ${machine} UNAME "${uname}"
                          DATE ${date} PROGRAM_DESTINATION program_destination
                          LICENSE_DESTINATION license_destination MANUAL_PAGE manual_page)
    bucket_puzzle_cpack(KIND ${kind} ARTIFACT ${artifact}
                        DEBIAN_ARCHITECTURE "${debian_architecture}")
    bucket_puzzle_recipes(MACHINE ${machine} PACKAGE_RELEASE ${package_release}
                          CHANGELOG_DATE "${changelog_date}")
    bucket_puzzle_build_facts(LINKED ${given_LINKED} KIND ${kind} ARTIFACT ${artifact}
                              MACHINE ${machine} UNAME "${uname}"
                              DEBIAN_ARCHITECTURE "${debian_architecture}"
                              PROGRAM_DESTINATION ${program_destination}
                              LICENSE_DESTINATION ${license_destination}
                              LICENSE_NAME ${license_name} NOTICES "${notices}")
    set_target_properties(${program} PROPERTIES
        BUCKET_PUZZLE_MANUAL_PAGE "${manual_page}" BUCKET_PUZZLE_LINK_MAP "${link_map}")
endfunction()
