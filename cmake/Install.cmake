# Installation layout and packages.
#
# Windows keeps the program and its resources folder side by side in the installation folder.
# Elsewhere the program goes to bin/ and its resources to share/quillmere/, where it looks for
# them when no resources folder lies beside it (see platform/ResourcesFolder).
set(_resources_src "${PROJECT_SOURCE_DIR}/resources/${QUILLMERE_RESOURCES_DIR_NAME}")

install(TARGETS quillmere RUNTIME DESTINATION "${QUILLMERE_INSTALL_PROGRAM_DIR}")
install(DIRECTORY "${_resources_src}/" DESTINATION "${QUILLMERE_INSTALL_RESOURCES_DIR}")

if(UNIX AND NOT APPLE)
    # The desktop entry, AppStream metadata, MIME package, icons and manual page, made by the
    # code that registers the program for a user at run time and prints --help, with the texts
    # of the translation files.
    add_executable(quillmere_package_files "${PROJECT_SOURCE_DIR}/packaging/PackageFiles.cpp")
    target_link_libraries(quillmere_package_files PRIVATE quillmere_app)
    set(_share_out "${CMAKE_BINARY_DIR}/packaging/share")
    set(_share_stamp "${CMAKE_BINARY_DIR}/packaging/share.stamp")
    # The release history, newest first: the package's changelog, the AppStream releases and
    # the manual page's date.
    set(_changelog "${CMAKE_BINARY_DIR}/packaging/changelog")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${_changelog}" @ONLY)
    set(_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/quillmere")
    file(GLOB _resource_files CONFIGURE_DEPENDS "${_resources_src}/*")
    find_program(QUILLMERE_GZIP gzip REQUIRED)
    add_custom_command(
        OUTPUT "${_share_stamp}"
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_share_out}"
        COMMAND quillmere_package_files "${_share_out}" "${_resources_src}" "${_changelog}"
                "${PROJECT_VERSION}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${_changelog}" "${_share_out}/doc/quillmere/changelog"
        # Debian wants both compressed, and the same bytes from every build.
        COMMAND "${QUILLMERE_GZIP}" -9nf "${_share_out}/man/man1/quillmere.1"
                "${_share_out}/doc/quillmere/changelog"
        COMMAND "${CMAKE_COMMAND}" -E touch "${_share_stamp}"
        DEPENDS quillmere_package_files ${_resource_files} "${_changelog}"
        COMMENT "Generating desktop entry, metadata, MIME package, icons and manual page"
        VERBATIM)
    add_custom_target(quillmere_package_data ALL DEPENDS "${_share_stamp}")
    install(DIRECTORY "${_share_out}/applications" "${_share_out}/icons" "${_share_out}/metainfo"
                      "${_share_out}/mime" "${_share_out}/man"
            DESTINATION "${CMAKE_INSTALL_DATADIR}")
    install(FILES "${_share_out}/doc/quillmere/changelog.gz" DESTINATION "${_doc_dir}")

    # Machine-readable copyright, years up to the build's (SOURCE_DATE_EPOCH when set).
    string(TIMESTAMP QUILLMERE_BUILD_YEAR "%Y" UTC)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in"
                   "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
    install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" DESTINATION "${_doc_dir}")
endif()

# Packages: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME "quillmere")
set(CPACK_PACKAGE_VENDOR "${QUILLMERE_RIGHTS_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Printable arithmetic practice worksheets")
# Lines of at most 80 characters: the package tools show them as written.
set(CPACK_PACKAGE_DESCRIPTION
    "Quillmere makes printable arithmetic practice sheets for children: problems
written the way they are written by hand, with the operands right-aligned, the
sign on the left and a rule underneath.

Choose the operators and number ranges, the number of columns and sheets, a
name line, page numbers and solution sheets. A live example and a preview show
the result before it is printed or saved as numbered PNG pictures; the command
line makes the same sheets as one PDF or as pictures, without a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Quillmere")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLMERE_RIGHTS_HOLDER} <${QUILLMERE_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLMERE_WEBSITE}")
# The window-system plug-ins are loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
find_program(QUILLMERE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUILLMERE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libqt6network6, zlib1g")
endif()
# Qt's own translations of its standard dialogs (without them those stay English), the fonts
# the sheets are tested with, and the tools that make the MIME type and entry known.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-dejavu-core, shared-mime-info, desktop-file-utils")
# Files 0644 and folders 0755 in the control archive too.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(WIN32)
    set(CPACK_GENERATOR "ZIP")
else()
    set(CPACK_GENERATOR "DEB")
endif()
include(CPack)
