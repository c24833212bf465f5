# Installation (`cmake --install`) and the Debian package (`cpack -G DEB`).
# Included at the end of the top-level CMakeLists.txt, once every target exists. Programs that
# this configuration does not build (no Qt: no `drelmor`) are left out, together with what
# belongs to them. Paths follow GNUInstallDirs, included at the top level.
#
# Components: Runtime (programs, desktop integration, licence). Further parts (the spin-edit
# library and headers, its CMake package, the Designer plugin) add their own install() rules
# with their own COMPONENT before the CPack section below; the .deb takes every component.

set(DRELMOR_APP_ID org.drelmorbar.Drelmorbar)
set(DRELMOR_ICON_SIZES 32 48 64 128 256)

# The programs.
foreach(program IN ITEMS drelmor drelmor-record)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
    endif()
endforeach()

# Desktop integration of the windowed program: its menu entry, its icon in the hicolor theme
# under the application id, and the AppStream metainfo that software centres read.
if(TARGET drelmor)
    install(FILES ${PROJECT_SOURCE_DIR}/app/${DRELMOR_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
    install(FILES ${PROJECT_SOURCE_DIR}/app/${DRELMOR_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)
    foreach(size IN LISTS DRELMOR_ICON_SIZES)
        install(FILES ${PROJECT_SOURCE_DIR}/app/icons/drelmor-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${DRELMOR_APP_ID}.png COMPONENT Runtime)
    endforeach()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

# The spin edit as a library: the shared library (Library), its public headers and the CMake
# package VYKSpinEdit with the imported target VYKSpinEdit::VYKSpinEdit (Development). The
# package is relocatable: it finds the prefix from its own folder.
if(TARGET vykspinedit_shared)
    set(VYKSPINEDIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VYKSpinEdit)
    set(VYKSPINEDIT_QT_VERSION 6.4)
    install(TARGETS vykspinedit_shared EXPORT VYKSpinEditTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library
                    NAMELINK_COMPONENT Development
            FILE_SET control DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit
                    COMPONENT Development
            FILE_SET platform DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit
                    COMPONENT Development)
    install(EXPORT VYKSpinEditTargets NAMESPACE VYKSpinEdit:: DESTINATION ${VYKSPINEDIT_CMAKE_DIR}
            COMPONENT Development)
    include(CMakePackageConfigHelpers)
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VYKSpinEditConfig.cmake.in
        ${PROJECT_BINARY_DIR}/VYKSpinEditConfig.cmake INSTALL_DESTINATION ${VYKSPINEDIT_CMAKE_DIR})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/VYKSpinEditConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/VYKSpinEditConfig.cmake
                  ${PROJECT_BINARY_DIR}/VYKSpinEditConfigVersion.cmake
            DESTINATION ${VYKSPINEDIT_CMAKE_DIR} COMPONENT Development)
endif()

# The spin edit's Qt Designer plugin, in Qt's plugin folder under the prefix (Designer).
if(TARGET vykspineditplugin)
    install(TARGETS vykspineditplugin LIBRARY DESTINATION ${VYKSPINEDIT_DESIGNER_DIR}
            COMPONENT Designer)
endif()

# The Debian package: everything above, installed under /usr. Library dependencies are read off
# the binaries (dpkg-shlibdeps); the Qt platform plugins are loaded at run time, so no binary
# names them and they are listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drelmorbar)
set(CPACK_PACKAGE_VENDOR "Drelmorbar developers")
set(CPACK_PACKAGE_CONTACT "Drelmorbar developers <drelmorbar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Two shaded bars, a blue one and a red one, sway along sums of sine curves and read as \
twisting ribbons; START runs them, ADD Y sets the row step, Escape stops them. The numeric \
spin edit that sets the row step is a reusable Qt widget of its own.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/drelmorbar/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET drelmor)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
endif()
include(CPack)
