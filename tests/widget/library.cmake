# The spin edit as a library: another project builds against an install of it with
# find_package(VYKSpinEdit) and runs; the Designer plugin loads and makes the control.
if(TARGET vykspinedit)
    # A sanitized library needs the consumer built with the same sanitizers.
    list(JOIN DRELMOR_SANITIZER_FLAGS " " consumer_flags)
    add_test(NAME library_consumer
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run-consumer ${PROJECT_BINARY_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/consumer ${CMAKE_GENERATOR} ${CMAKE_CXX_COMPILER}
                "${CMAKE_BUILD_TYPE}" "${consumer_flags}")
endif()

if(TARGET vykspineditplugin)
    find_package(Qt6 ${DRELMOR_QT_MIN_VERSION} REQUIRED COMPONENTS UiPlugin)  # its targets are seen per folder
    drelmor_widget_test(tst_designer_plugin SOURCES widget/tst_designer_plugin.cpp
                        LIBS VYKSpinEdit::VYKSpinEdit Qt6::UiPlugin)
    target_compile_definitions(tst_designer_plugin
        PRIVATE VYK_DESIGNER_PLUGIN="$<TARGET_FILE:vykspineditplugin>")
    add_dependencies(tst_designer_plugin vykspineditplugin)
endif()

# Designer's own form editor with the plugin from the build folder. Its components library has
# only a private CMake package, which Debian ships without the private headers it names; the
# public header QDesignerComponents comes with Qt6::Designer, so the library is linked by name.
if(TARGET vykspineditplugin)
    find_package(Qt6 ${DRELMOR_QT_MIN_VERSION} QUIET COMPONENTS Designer)
    find_library(QT6_DESIGNER_COMPONENTS Qt6DesignerComponents)
    if(TARGET Qt6::Designer AND QT6_DESIGNER_COMPONENTS)
        drelmor_widget_test(tst_designer_form SOURCES widget/tst_designer_form.cpp
                            LIBS Qt6::Designer ${QT6_DESIGNER_COMPONENTS})
        target_compile_definitions(tst_designer_form PRIVATE
            VYK_PLUGIN_ROOT="$<TARGET_FILE_DIR:vykspineditplugin>/.."
            VYK_DEMO_FORM="${PROJECT_SOURCE_DIR}/demo/Unit1.ui")
        add_dependencies(tst_designer_form vykspineditplugin)
    endif()
endif()
