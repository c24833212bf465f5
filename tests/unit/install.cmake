# `cmake --install` into a fresh prefix: exactly these files, and the desktop entry and the
# AppStream metainfo validate. A part that installs more adds its files here, under the condition
# that builds it. The Debian packages are built from debian/ and tested below.
set(install_expected ${CMAKE_INSTALL_DOCDIR}/LICENSE)
foreach(program IN ITEMS drelmor drelmor-record)
    if(TARGET ${program})
        list(APPEND install_expected ${CMAKE_INSTALL_BINDIR}/${program}
                                     ${CMAKE_INSTALL_MANDIR}/man1/${program}.1)
    endif()
endforeach()
if(TARGET record_video_module)
    list(APPEND install_expected ${DRELMOR_RECORD_MODULE_DIR}/drelmor-record-video.so)
endif()
if(TARGET drelmor)
    list(APPEND install_expected
        ${CMAKE_INSTALL_DATADIR}/applications/org.drelmorbar.drelmorbar.desktop
        ${CMAKE_INSTALL_DATADIR}/metainfo/org.drelmorbar.drelmorbar.metainfo.xml
        ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/org.drelmorbar.drelmorbar.svg)
    foreach(size 32x32 48x48 64x64 128x128 256x256)
        list(APPEND install_expected
            ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps/org.drelmorbar.drelmorbar.png)
    endforeach()
endif()
if(TARGET vykspinedit)
    # The exported targets come with one file per configuration, named after the build type.
    if(CMAKE_BUILD_TYPE)
        string(TOLOWER ${CMAKE_BUILD_TYPE} install_config)
    else()
        set(install_config noconfig)
    endif()
    set(install_so ${CMAKE_INSTALL_LIBDIR}/libVYKSpinEdit.so)
    set(install_cmake ${CMAKE_INSTALL_LIBDIR}/cmake/VYKSpinEdit)
    list(APPEND install_expected
        ${install_so} ${install_so}.${PROJECT_VERSION_MAJOR} ${install_so}.${PROJECT_VERSION}
        ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit/VYKSpinEdit.h
        ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit/vykspinedit_export.h
        ${install_cmake}/VYKSpinEditConfig.cmake
        ${install_cmake}/VYKSpinEditConfigVersion.cmake
        ${install_cmake}/VYKSpinEditTargets.cmake
        ${install_cmake}/VYKSpinEditTargets-${install_config}.cmake
        ${CMAKE_INSTALL_LIBDIR}/pkgconfig/VYKSpinEdit.pc)
endif()
if(TARGET vykspineditplugin)
    list(APPEND install_expected ${VYKSPINEDIT_DESIGNER_DIR}/libvykspineditplugin.so)
endif()
if(TARGET vykspinedit_quick)
    list(APPEND install_expected ${VYKSPINEDIT_QML_DIR}/libvykspinedit_quick.so
        ${VYKSPINEDIT_QML_DIR}/qmldir ${VYKSPINEDIT_QML_DIR}/vykspinedit_quick.qmltypes)
endif()
list(JOIN install_expected "\n" install_expected_text)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/install/expected.txt "${install_expected_text}\n")

add_test(NAME install_tree
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/install/tree ${CMAKE_CURRENT_BINARY_DIR}/install/expected.txt)

# What the build makes of each kind of line of a list of symbols (the version script, the tests'
# expectations), and the lines it refuses.
add_test(NAME symbol_list
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install/symbol-list
            -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check-symbol-list.cmake)

# The installed library's dynamic symbols: exactly those of its list, TVYKSpinEdit's API.
if(TARGET vykspinedit)
    add_test(NAME library_exports
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-exports ${PROJECT_BINARY_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/install/exports ${VYKSPINEDIT_EXPECTED_SYMBOLS}
                ${PROJECT_VERSION})
endif()

# debian/libvykspinedit0.symbols against the library, as the package build of this architecture
# and of a 32-bit one reads it (not under the sanitizers, whose runtime adds symbols of its own).
if(TARGET vykspinedit AND NOT DRELMOR_SANITIZE)
    add_test(NAME debian_symbols
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-symbols ${PROJECT_SOURCE_DIR}
                $<TARGET_FILE:vykspinedit> ${CMAKE_CURRENT_BINARY_DIR}/install/symbols
                ${PROJECT_VERSION})
    set_tests_properties(debian_symbols PROPERTIES SKIP_RETURN_CODE 77)
endif()

# Each program's manual page, as installed.
foreach(program IN ITEMS drelmor drelmor-record)
    if(TARGET ${program})
        add_test(NAME manual_page_${program}
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-manpage $<TARGET_FILE:${program}>
                    ${PROJECT_BINARY_DIR}/man/${program}.1)
    endif()
endforeach()

# The icon files are what scripts/make-icons draws, and the drawing matches the bitmaps.
if(TARGET drelmor)
    add_test(NAME icons_reproducible
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-icons ${PROJECT_SOURCE_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/install/icons)
endif()

# The Debian packages, built from the source tree as a packager builds them, checked by lintian
# and used from a throw-away root. Once per source tree: in the plain build, not again under the
# sanitizers, whose flags the package build does not take anyway.
if(DRELMOR_PACKAGE_TEST AND NOT DRELMOR_SANITIZE AND TARGET drelmor AND TARGET vykspineditplugin)
    find_package(Qt6 ${DRELMOR_QT_MIN_VERSION} REQUIRED COMPONENTS UiPlugin)  # its targets are seen per folder
    add_executable(designer_plugin_probe install/designer_plugin_probe.cpp)
    target_link_libraries(designer_plugin_probe PRIVATE Qt6::Widgets Qt6::UiPlugin)
    add_test(NAME debian_packages
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-debian ${PROJECT_SOURCE_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/install/debian ${PROJECT_VERSION}
                $<TARGET_FILE:designer_plugin_probe> ${VYKSPINEDIT_EXPECTED_SYMBOLS}
                $<$<TARGET_EXISTS:qch_check>:$<TARGET_FILE:qch_check>>)
    # The longest test: started first, and given the time of a whole build.
    set_tests_properties(debian_packages PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200 COST 10000)
endif()
