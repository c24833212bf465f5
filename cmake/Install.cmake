# Installation (`cmake --install`), in components that the Debian packages (debian/) follow:
#   Runtime      the demo drelmor, its manual page, the desktop entry, icons and AppStream metadata
#   Recorder     drelmor-record, its manual page and its video module (no Qt, no spin-edit library)
#   Library      the spin edit's shared library
#   Development  its headers, the CMake package VYKSpinEdit and the pkg-config file VYKSpinEdit.pc
#   Designer     the spin edit's Qt Designer plugin
#   Quick        the spin edit for Qt Quick: the QML module VYK.SpinEdit
# Included from the top-level CMakeLists.txt once every program and library target exists. What
# this configuration does not build (no Qt: no `drelmor`) is left out with what belongs to it.
# Paths follow GNUInstallDirs, whose library folder is chosen at configure time: with
# CMAKE_INSTALL_PREFIX=/usr (as debhelper configures) it is Debian's multiarch folder, and the
# Designer plugin goes below whichever library folder that is.

set(DRELMOR_APP_ID org.drelmorbar.drelmorbar)
set(DRELMOR_ICON_SIZES 32 48 64 128 256)

# Outside the linker's own folders, what links the spin-edit library finds it through a run path
# relative to its own folder; inside them it needs none (and a Debian package must have none).
function(drelmor_library_run_path target destination)
    if(TARGET vykspinedit AND NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
        file(RELATIVE_PATH to_libdir /${destination} /${CMAKE_INSTALL_LIBDIR})
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libdir}")
    endif()
endfunction()

# A program with its manual page (the version filled in from the project, and where the
# recorder's video module is installed, its hyphens escaped for groff), in a component.
string(REPLACE "-" "\\-" DRELMOR_RECORD_MODULE_MAN
       "${CMAKE_INSTALL_FULL_LIBDIR}/drelmorbar/drelmor-record-video.so")
function(drelmor_install_program program component)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                COMPONENT ${component})
        configure_file(${PROJECT_SOURCE_DIR}/docs/man/${program}.1.in
                       ${PROJECT_BINARY_DIR}/man/${program}.1 @ONLY)
        install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1
                DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
    endif()
endfunction()
drelmor_install_program(drelmor Runtime)
drelmor_install_program(drelmor-record Recorder)

# drelmor-record's video writer, a module it loads from beside itself when a video is asked for.
if(TARGET record_video_module)
    install(TARGETS record_video_module LIBRARY DESTINATION ${DRELMOR_RECORD_MODULE_DIR}
            COMPONENT Recorder)
endif()

# Desktop integration of the windowed program: its menu entry, its icon in the hicolor theme
# under the application id (bitmaps and the scalable drawing), and the AppStream metainfo that
# software centres read.
if(TARGET drelmor)
    drelmor_library_run_path(drelmor ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/app/${DRELMOR_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
    install(FILES ${PROJECT_SOURCE_DIR}/app/${DRELMOR_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)
    foreach(size IN LISTS DRELMOR_ICON_SIZES)
        install(FILES ${PROJECT_SOURCE_DIR}/app/icons/drelmor-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${DRELMOR_APP_ID}.png COMPONENT Runtime)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/app/icons/drelmor.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${DRELMOR_APP_ID}.svg COMPONENT Runtime)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

# The spin edit as a library: the shared library (Library), its public headers (the control's and
# its export header), the CMake package VYKSpinEdit with the imported target
# VYKSpinEdit::VYKSpinEdit and the pkg-config file (Development). The CMake package is
# relocatable: it finds the prefix from its own folder, so files unpacked anywhere can be built
# against. The pkg-config file holds the prefix it was installed under.
if(TARGET vykspinedit)
    set(VYKSPINEDIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VYKSpinEdit)
    set(VYKSPINEDIT_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
    install(TARGETS vykspinedit EXPORT VYKSpinEditTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library
                    NAMELINK_COMPONENT Development
            FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit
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

    # The pkg-config file names the prefix it is installed under, so that pkgconf recognises the
    # system folders in its flags. That prefix is known only when installing (`cmake --install
    # --prefix` may choose another than the configured one), so its line is written again then.
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VYKSpinEdit.pc.in
                   ${PROJECT_BINARY_DIR}/VYKSpinEdit.pc @ONLY)
    # Each destination has a copy in a folder of its own: installs of one build into several
    # prefixes may run at once (the tests do), and must not read each other's half-written file.
    install(CODE "
        file(READ \"${PROJECT_BINARY_DIR}/VYKSpinEdit.pc\" pc)
        string(REGEX REPLACE \"\nprefix=[^\n]*\" \"\nprefix=\${CMAKE_INSTALL_PREFIX}\" pc \"\${pc}\")
        string(SHA1 own \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        set(staged \"${PROJECT_BINARY_DIR}/pkgconfig/\${own}\")
        file(WRITE \"\${staged}/VYKSpinEdit.pc\" \"\${pc}\")
        file(INSTALL \"\${staged}/VYKSpinEdit.pc\"
             DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${VYKSPINEDIT_PKGCONFIG_DIR}\")
        file(REMOVE_RECURSE \"\${staged}\")
        " COMPONENT Development)
endif()

# The spin edit's Qt Designer plugin (Designer), in the Qt plugin folder below the library
# folder: under /usr exactly where Debian's Designer looks (/usr/lib/<multiarch>/qt6/plugins).
if(TARGET vykspineditplugin)
    set(VYKSPINEDIT_DESIGNER_DIR ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer)
    drelmor_library_run_path(vykspineditplugin ${VYKSPINEDIT_DESIGNER_DIR})
    install(TARGETS vykspineditplugin LIBRARY DESTINATION ${VYKSPINEDIT_DESIGNER_DIR}
            COMPONENT Designer)
endif()
