# What drelmor_symbol_list makes of each kind of line of a list of symbols:
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<folder> -P check-symbol-list.cmake
# For each line, what the version script lets through (a class's or namespace's names, a name by
# itself, a demangled C++ name) and what the tests compare the library with; a line of no known
# form fails the build.
include(${SOURCE_DIR}/cmake/SymbolList.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# line => what the version script holds for it (without the ';' after it) => the entry the
# tests expect
set(cases
    " _ZN12TVYKSpinEdit8setValueEd@Base 0.1.0 => _ZN12TVYKSpinEdit* => _ZN12TVYKSpinEdit8setValueEd"
    " _ZNK12TVYKSpinEdit5valueEv@Base 0.1.0 => _ZN12TVYKSpinEdit* => _ZNK12TVYKSpinEdit5valueEv"
    " _ZTV12TVYKSpinEdit@Base 0.1.0 => _ZTV12TVYKSpinEdit => _ZTV12TVYKSpinEdit"
    " _ZTIN12TVYKSpinEdit11FormLoadingE@Base 0.1.0 => _ZT[VIS]N12TVYKSpinEdit* => _ZTIN12TVYKSpinEdit11FormLoadingE"
    " _ZThn16_N12TVYKSpinEditD1Ev@Base 0.1.0 => _ZThn*_N12TVYKSpinEdit* => _ZThn16_N12TVYKSpinEditD1Ev"
    " _ZN3vyk5Model4stepEv@Base 0.2.0 => _ZN3vyk* => _ZN3vyk5Model4stepEv"
    " _Z10vykVersionv@Base 0.2.0 =>     _Z10vykVersionv => _Z10vykVersionv"
    " vyk_version@Base 0.2.0 =>     vyk_version => vyk_version"
    " (c++)\"non-virtual thunk to TVYKSpinEdit::~TVYKSpinEdit()@Base\" 0.1.0 => _ZThn*_N12TVYKSpinEdit* => c++ non-virtual thunk to TVYKSpinEdit::~TVYKSpinEdit()"
    " (c++|optional)\"typeinfo for TVYKGauge@Base\" 0.1.0 => _ZTI9TVYKGauge => c++ typeinfo for TVYKGauge"
    " (c++)\"vykFormat(long)@Base\" 0.2.0 => \"vykFormat(long)\" => c++ vykFormat(long)")
set(failures 0)
set(n 0)
foreach(case IN LISTS cases)
    string(REPLACE " => " ";" fields "${case}")
    list(GET fields 0 line)
    list(GET fields 1 in_script)
    list(GET fields 2 in_expected)
    math(EXPR n "${n} + 1")
    file(WRITE ${WORK_DIR}/${n}.symbols "# one case\n${line}\n")
    drelmor_symbol_list(${WORK_DIR}/${n}.symbols ${WORK_DIR}/${n}.map ${WORK_DIR}/${n}.expected)
    file(READ ${WORK_DIR}/${n}.map script)
    file(READ ${WORK_DIR}/${n}.expected expected)
    string(FIND "${script}" "${in_script}" at)
    if(at EQUAL -1 OR NOT script MATCHES "local:\n    \\*;")
        message("FAIL: '${line}': the version script lacks '${in_script}':\n${script}")
        math(EXPR failures "${failures} + 1")
    endif()
    if(NOT expected STREQUAL "${in_expected}\n")
        message("FAIL: '${line}': the tests would expect '${expected}', not '${in_expected}'")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

# Lines dpkg-gensymbols would read otherwise or not at all: no space before the name (a new
# library's header to dpkg), no @Base, a (c++) name without it.
set(bad_lines
    "_ZN12TVYKSpinEdit8setValueEd@Base 0.1.0"
    " _ZN12TVYKSpinEdit8setValueEd 0.1.0"
    " (c++)\"TVYKSpinEdit::setValue(double)\" 0.1.0")
foreach(line IN LISTS bad_lines)
    math(EXPR n "${n} + 1")
    file(WRITE ${WORK_DIR}/${n}.symbols "${line}\n")
    file(WRITE ${WORK_DIR}/${n}.cmake
         "include(${SOURCE_DIR}/cmake/SymbolList.cmake)\n"
         "drelmor_symbol_list(${WORK_DIR}/${n}.symbols ${WORK_DIR}/${n}.map ${WORK_DIR}/${n}.expected)\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/${n}.cmake
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    # CMake wraps the error at a width: where its words break depends on the path before them.
    if(result EQUAL 0 OR NOT error MATCHES "not[ \n]+a[ \n]+symbol[ \n]+line")
        message("FAIL: '${line}' was taken (${result}): ${error}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures} of the checks failed")
endif()
message("OK: ${n} lines")
