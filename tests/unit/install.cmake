# `cmake --install` into a fresh prefix: exactly these files, and the desktop entry and the
# AppStream metainfo validate. The same files make up the .deb, whose dependencies are checked.
# A part that installs more adds its files here, under the condition that builds it.
set(install_expected ${CMAKE_INSTALL_DOCDIR}/LICENSE)
set(install_deb_depends libc6 libstdc++6)
if(TARGET drelmor-record)
    list(APPEND install_expected ${CMAKE_INSTALL_BINDIR}/drelmor-record)
endif()
if(TARGET drelmor)
    list(APPEND install_expected
        ${CMAKE_INSTALL_BINDIR}/drelmor
        ${CMAKE_INSTALL_DATADIR}/applications/org.drelmorbar.Drelmorbar.desktop
        ${CMAKE_INSTALL_DATADIR}/metainfo/org.drelmorbar.Drelmorbar.metainfo.xml)
    foreach(size 32x32 48x48 64x64 128x128 256x256)
        list(APPEND install_expected
            ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps/org.drelmorbar.Drelmorbar.png)
    endforeach()
    # The Qt platform plugins are loaded at run time; no library dependency would name them.
    list(APPEND install_deb_depends libqt6widgets6 qt6-qpa-plugins)
endif()
if(TARGET vykspinedit_shared)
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
        ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit/platform/qt/LabeledEdit.h
        ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit/platform/qt/ControlTypes.h
        ${CMAKE_INSTALL_INCLUDEDIR}/VYKSpinEdit/platform/core/Color.h
        ${install_cmake}/VYKSpinEditConfig.cmake
        ${install_cmake}/VYKSpinEditConfigVersion.cmake
        ${install_cmake}/VYKSpinEditTargets.cmake
        ${install_cmake}/VYKSpinEditTargets-${install_config}.cmake)
endif()
if(TARGET vykspineditplugin)
    list(APPEND install_expected ${VYKSPINEDIT_DESIGNER_DIR}/libvykspineditplugin.so)
endif()
list(JOIN install_expected "\n" install_expected_text)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/install/expected.txt "${install_expected_text}\n")

add_test(NAME install_tree
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/install/tree ${CMAKE_CURRENT_BINARY_DIR}/install/expected.txt)
add_test(NAME install_deb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-deb ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/install/deb ${CMAKE_CURRENT_BINARY_DIR}/install/expected.txt
            ${install_deb_depends})
