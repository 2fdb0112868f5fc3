# What installing puts down besides the program, and the Debian package that
# carries it all: `cpack -G DEB` in the build folder gives
# varnic-codes_<version>_<architecture>.deb. The version is the project's.

# The manual page and the changelog with the version in them, compressed as
# Debian keeps them.
string(REPLACE "." "-" RELEASE_DATE ${PROJECT_VERSION}) # the version is a date
set(generated ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(resources/VarnicCodes.1 ${generated}/VarnicCodes.1 @ONLY)
configure_file(resources/changelog.in ${generated}/changelog @ONLY)
configure_file(resources/varnic-codes.metainfo.xml.in
               ${generated}/org.varniccodes.VarnicCodes.metainfo.xml @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${generated}/VarnicCodes.1.gz ${generated}/changelog.gz
                   COMMAND ${GZIP} -9nkf VarnicCodes.1 changelog
                   DEPENDS ${generated}/VarnicCodes.1 ${generated}/changelog
                   WORKING_DIRECTORY ${generated}
                   COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_files ALL DEPENDS ${generated}/VarnicCodes.1.gz ${generated}/changelog.gz)

install(FILES ${generated}/VarnicCodes.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/org.varniccodes.VarnicCodes.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/changelog.gz resources/copyright resources/OrbConv.ini.example
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnic-codes)
# The listing files' type, for file managers. Its content match: the first
# line's "DDD DD " with each digit 0 to 7 or 8 to 9 (see the type's file),
# every choice of the five, with a UTF-8 byte-order mark in front or not.
set(LISTING_MAGIC "")
foreach(choice RANGE 31)
    set(value "")
    set(mask "")
    foreach(place RANGE 6)
        if(place EQUAL 3 OR place EQUAL 6)
            string(APPEND value " ")
            string(APPEND mask "FF")
            continue()
        endif()
        # The digit's place among the five: 0 to 2 before the blank, 3 and 4 after.
        math(EXPR digit "${place} - ${place} / 4")
        math(EXPR high "(${choice} >> ${digit}) & 1")
        if(high)
            string(APPEND value "8")
            string(APPEND mask "FE")
        else()
            string(APPEND value "0")
            string(APPEND mask "F8")
        endif()
    endforeach()
    string(APPEND LISTING_MAGIC
           "      <match type=\"string\" offset=\"0\" value=\"${value}\" mask=\"0x${mask}\"/>\n"
           "      <match type=\"string\" offset=\"0\" value=\"\\xef\\xbb\\xbf${value}\" "
           "mask=\"0xFFFFFF${mask}\"/>\n")
endforeach()
configure_file(resources/varnic-codes-mime.xml.in ${generated}/varnic-codes.xml @ONLY)
# Debian's shared-mime-info rebuilds its database through its trigger on
# this folder.
install(FILES ${generated}/varnic-codes.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(CPACK_PACKAGE_NAME varnic-codes)
set(CPACK_PACKAGE_VENDOR "Varnic Codes")
set(CPACK_PACKAGE_CONTACT "Varnic Codes <maintainers@varniccodes.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://varniccodes.org/)
# The libraries the program links come from dpkg-shlibdeps; what it loads by
# name does not: Qt's platform plugins and its SVG image plugin, and the
# fonts whose metrics the window's layout was drawn for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor of the programs of key-programmable calculators
A calculator program is a list of numbered steps, each holding a two-digit
key code. Varnic Codes shows it as a listing, with each step's number, its
code and the name of its key, and lets you type, insert, change, delete and
renumber steps, undo and redo every change, move steps through the
clipboard, save and open listing files and code files, and print a listing
or export it as a PDF. Its interface speaks French and English.
.
The same program converts and checks files from the command line.")
include(CPack)
