# Installation layout and packages.
#
# The program finds its resources folder beside its own file. On Windows both sit in the
# installation folder; elsewhere they live in a private folder under lib/ and a link on PATH
# points to the program (the program resolves the link to find its folder).
include(GNUInstallDirs)

set(_resources_src "${PROJECT_SOURCE_DIR}/resources/${QUILLMERE_RESOURCES_DIR_NAME}")

if(WIN32)
    set(QUILLMERE_INSTALL_PROGRAM_DIR ".")
else()
    set(QUILLMERE_INSTALL_PROGRAM_DIR "lib/quillmere")
endif()

install(TARGETS quillmere RUNTIME DESTINATION "${QUILLMERE_INSTALL_PROGRAM_DIR}")
install(DIRECTORY "${_resources_src}" DESTINATION "${QUILLMERE_INSTALL_PROGRAM_DIR}")

if(UNIX AND NOT APPLE)
    set(_link_dir "${CMAKE_BINARY_DIR}/packaging/bin")
    file(MAKE_DIRECTORY "${_link_dir}")
    file(RELATIVE_PATH _link_target "/${CMAKE_INSTALL_BINDIR}" "/${QUILLMERE_INSTALL_PROGRAM_DIR}/quillmere")
    file(CREATE_LINK "${_link_target}" "${_link_dir}/quillmere" SYMBOLIC)
    install(FILES "${_link_dir}/quillmere" DESTINATION "${CMAKE_INSTALL_BINDIR}")

    # Desktop entry, MIME package and icons, made by the same code that registers the file
    # type for a user at run time.
    add_executable(quillmere_desktop_files "${PROJECT_SOURCE_DIR}/packaging/DesktopFiles.cpp")
    target_link_libraries(quillmere_desktop_files PRIVATE quillmere_platform)
    set(_share_out "${CMAKE_BINARY_DIR}/packaging/share")
    set(_share_stamp "${CMAKE_BINARY_DIR}/packaging/share.stamp")
    file(GLOB _resource_files CONFIGURE_DEPENDS "${_resources_src}/*")
    add_custom_command(
        OUTPUT "${_share_stamp}"
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_share_out}"
        COMMAND quillmere_desktop_files "${_share_out}" "${_resources_src}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${_share_stamp}"
        DEPENDS quillmere_desktop_files ${_resource_files}
        COMMENT "Generating desktop entry, MIME package and icons"
        VERBATIM)
    add_custom_target(quillmere_desktop_data ALL DEPENDS "${_share_stamp}")
    install(DIRECTORY "${_share_out}/" DESTINATION "${CMAKE_INSTALL_DATADIR}")
    # Software centres find the program through its AppStream metadata.
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/example.quillmere.Quillmere.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

# Packages: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME "quillmere")
set(CPACK_PACKAGE_VENDOR "${QUILLMERE_RIGHTS_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Printable arithmetic practice worksheets")
set(CPACK_PACKAGE_DESCRIPTION
    "Makes printable arithmetic practice sheets with the operators and number ranges you choose, \
with a live example and preview, printing and export to numbered PNG pictures.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Quillmere")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLMERE_RIGHTS_HOLDER} <${QUILLMERE_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLMERE_WEBSITE}")
# The window-system plug-ins are loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own translations of its standard dialogs; without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
find_program(QUILLMERE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUILLMERE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libqt6network6")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, shared-mime-info, desktop-file-utils")

if(WIN32)
    set(CPACK_GENERATOR "ZIP")
else()
    set(CPACK_GENERATOR "DEB")
endif()
include(CPack)
