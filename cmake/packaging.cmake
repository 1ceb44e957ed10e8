# What cpack makes of the install: a Debian package on Linux, a zip on Windows.

set(CPACK_PACKAGE_VENDOR "The bucket-puzzle developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-bucket measuring puzzle, solved step by step")
set(CPACK_PACKAGE_DESCRIPTION [[
bucket-puzzle walks you through the classic puzzle of the two buckets:
bucket A holds 5 litres and bucket B holds 7, and the only moves are to
fill A, to empty B, and to pour A into B until B is full or A is empty.

Tell it how many litres you want in both buckets together, from 0 to 11,
and it prints a numbered table of the operations that get you there, with
the litres in each bucket and their total after every step.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_PACKAGE_CONTACT "The bucket-puzzle developers <maintainers@bucket-puzzle.invalid>")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # dpkg-shlibdeps reads the libraries the program is linked with off the binary.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
