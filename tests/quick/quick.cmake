# The QML SpinEdit: its Qt Quick Test cases (offscreen), and one table of value-model cases
# that the widget and the QML type both run, so that the two front ends cannot drift apart.
if(NOT TARGET vykspinedit_quick)
    return()
endif()
find_package(Qt6 ${DRELMOR_QT_MIN_VERSION} REQUIRED COMPONENTS QuickTest)

add_executable(tst_spinedit_quick ${CMAKE_CURRENT_LIST_DIR}/tst_quick_main.cpp)
target_link_libraries(tst_spinedit_quick PRIVATE widget_test_session Qt6::QuickTest Qt6::Quick)
target_compile_definitions(tst_spinedit_quick
    PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")
add_dependencies(tst_spinedit_quick vykspinedit_quick)
add_test(NAME tst_spinedit_quick COMMAND tst_spinedit_quick -import ${DRELMOR_QML_BUILD_DIR})
set_tests_properties(tst_spinedit_quick PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Basic")

if(TARGET vykspinedit)
    find_package(Qt6 ${DRELMOR_QT_MIN_VERSION} REQUIRED COMPONENTS Qml Quick)
    drelmor_widget_test(tst_shared_cases SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shared_cases.cpp
                        LIBS VYKSpinEdit::VYKSpinEdit Qt6::Quick Qt6::Qml)
    target_compile_definitions(tst_shared_cases PRIVATE
        DRELMOR_QML_BUILD_DIR="${DRELMOR_QML_BUILD_DIR}"
        VALUE_CASES="${CMAKE_CURRENT_LIST_DIR}/value_cases.txt")
    add_dependencies(tst_shared_cases vykspinedit_quick)
endif()

# The module installed into a prefix of its own, used there by `qml` and by a CMake application;
# not under the sanitizers, whose runtime a plugin cannot bring into a program built without it.
find_program(QML_TOOL qml PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} NO_DEFAULT_PATH)
if(DRELMOR_SANITIZE)
elseif(QML_TOOL)
    set(quick_install ${CMAKE_CURRENT_BINARY_DIR}/quick-install)
    add_test(NAME quick_module_installed
        COMMAND sh -c "cmake --install \"$1\" --prefix \"$2/root\" --component Quick >/dev/null && \"$3\" \"$2/root/$4\" \"$2/check\" \"$5\""
                check ${PROJECT_BINARY_DIR} ${quick_install}
                ${CMAKE_CURRENT_LIST_DIR}/check-quick-module ${QT6_INSTALL_QML} ${QML_TOOL})
else()
    message(WARNING "Qt's qml tool is missing (qml-qt6): the installed QML module is not tried")
endif()

# qmllint finds nothing in the module's QML and the example's, with every warning it has on.
find_program(QMLLINT qmllint PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} NO_DEFAULT_PATH)
if(QMLLINT)
    file(GLOB quick_qml_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/quick/*.qml
                                                ${PROJECT_SOURCE_DIR}/quick/example/*.qml)
    add_test(NAME qmllint_spinedit
             COMMAND ${QMLLINT} -I ${DRELMOR_QML_BUILD_DIR} --unqualified warning
                     --unused-imports warning ${quick_qml_files})
    set_tests_properties(qmllint_spinedit PROPERTIES FAIL_REGULAR_EXPRESSION "Warning:|Info:")
else()
    message(WARNING "qmllint is missing (qt6-declarative-dev-tools): the QML is not linted")
endif()

# The widget's typing cases (tests/e2e/typing_cases.txt) typed into the QML form with real X key
# events, on Xvfb with the window manager of the widget's typing test.
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
find_program(OPENBOX openbox)
add_executable(typing_window_quick ${CMAKE_CURRENT_LIST_DIR}/typing_window_quick.cpp)
target_link_libraries(typing_window_quick PRIVATE Qt6::Quick Qt6::Qml)
target_compile_definitions(typing_window_quick PRIVATE
    DRELMOR_QML_BUILD_DIR="${DRELMOR_QML_BUILD_DIR}"
    TYPING_CASES="${CMAKE_CURRENT_LIST_DIR}/../e2e/typing_cases.txt"
    TYPING_WINDOW_QML="${CMAKE_CURRENT_LIST_DIR}/typing_window.qml")
add_dependencies(typing_window_quick vykspinedit_quick)
# A Qt Quick window on X11 renders in a thread of its own; AddressSanitizer's whole-stack unwinding
# at every allocation (the asan preset's fast_unwind_on_malloc=0) deadlocks that thread with the
# GUI thread in libgcc's unwinder, and the window never takes the focus. Its tests unwind by frame
# pointers.
function(quick_window_unwinds_fast test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                 "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=1")
endfunction()
if(XVFB AND XDOTOOL AND OPENBOX)
    add_test(NAME e2e_typing_quick
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/typing_e2e.sh
                     $<TARGET_FILE:typing_window_quick> "Typing e2e QML")
    set_tests_properties(e2e_typing_quick PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
    quick_window_unwinds_fast(e2e_typing_quick)
else()
    message(WARNING "Xvfb, xdotool or openbox missing: the QML typing end-to-end test is not run")
endif()

# The same form read through AT-SPI, as a screen reader reads it.
find_program(DBUS_RUN_SESSION dbus-run-session)
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(XVFB AND DBUS_RUN_SESSION AND SYSTEM_PYTHON)
    execute_process(COMMAND ${SYSTEM_PYTHON} -c "import pyatspi" RESULT_VARIABLE no_pyatspi
                    OUTPUT_QUIET ERROR_QUIET)
    if(no_pyatspi EQUAL 0)
        add_test(NAME e2e_accessibility_quick
                 COMMAND ${DBUS_RUN_SESSION} -- ${CMAKE_CURRENT_LIST_DIR}/../e2e/accessibility_e2e.sh
                         ${SYSTEM_PYTHON} $<TARGET_FILE:typing_window_quick> "Typing e2e QML"
                         ${CMAKE_CURRENT_LIST_DIR}/read_quick_spin_edits.py)
        set_tests_properties(e2e_accessibility_quick PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
        quick_window_unwinds_fast(e2e_accessibility_quick)
    else()
        message(WARNING "python3-pyatspi missing: the QML accessibility end-to-end test is not run")
    endif()
endif()
