# drelmor_symbol_list(LIST VERSION_SCRIPT EXPECTED): reads a library's list of dynamic symbols (one
# a line as dpkg-gensymbols reads them: " NAME@Base VERSION", or " (c++)"DEMANGLED@Base" VERSION"
# for a name that depends on the architecture) and writes, when their contents change:
# - VERSION_SCRIPT, the linker's version script: every class the list names a member of is
#   exported whole (so that a member the header adds is exported, and the tests see it missing
#   from the list), a symbol of no class by its name, and nothing else;
# - EXPECTED, the list as the tests compare a library with it: a mangled name a line, or "c++ "
#   and a demangled name.
# The outermost name of a nested name counts as its class (a namespace's members go through
# together; only what the compiler marks for export can be exported at all).
function(drelmor_symbol_list list version_script expected)
    # Every line but comments and empty ones: a symbol line, which begins with a space.
    file(STRINGS ${list} lines REGEX "^[^#]")
    set(classes "")
    set(globals "")
    set(cxx_globals "")
    set(expected_text "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^ \\(c\\+\\+[^)]*\\)\"([^\"]+)@Base\" [^ ]+$")
            set(demangled ${CMAKE_MATCH_1})
            string(APPEND expected_text "c++ ${demangled}\n")
            # (Each MATCHES in its own branch: a failed one clears CMAKE_MATCH_n.)
            if(demangled MATCHES "^(non-virtual thunk to |virtual thunk to |vtable for |typeinfo name for |typeinfo for )?([A-Za-z_][A-Za-z_0-9]*)::")
                list(APPEND classes ${CMAKE_MATCH_2})
            elseif(demangled MATCHES "^(vtable for |typeinfo name for |typeinfo for )([A-Za-z_][A-Za-z_0-9]*)$")
                list(APPEND classes ${CMAKE_MATCH_2})
            else()
                list(APPEND cxx_globals "${demangled}")
            endif()
        elseif(line MATCHES "^ ([^ (@][^ @]*)@Base [^ ]+$")
            set(name ${CMAKE_MATCH_1})
            string(APPEND expected_text "${name}\n")
            # A member (function, data, nested class), thunk, vtable or typeinfo of a class: _Z,
            # TV/TI/TS or a thunk's Thn<offset>_, N (NK: const) for a nested name, then the
            # class's name after its length.
            if(name MATCHES "^_Z(T[VIS]|Thn[0-9]+_)?NK?([0-9]+)(.*)$")
                string(SUBSTRING "${CMAKE_MATCH_3}" 0 ${CMAKE_MATCH_2} class)
                list(APPEND classes ${class})
            elseif(name MATCHES "^_ZT[VIS]([0-9]+)(.*)$")
                string(SUBSTRING "${CMAKE_MATCH_2}" 0 ${CMAKE_MATCH_1} class)
                list(APPEND classes ${class})
            else()
                list(APPEND globals ${name})
            endif()
        else()
            message(FATAL_ERROR "${list}: not a symbol line: '${line}'")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES classes)
    list(REMOVE_DUPLICATES globals)

    cmake_path(GET list FILENAME list_name)
    set(script "/* Made by CMake from ${list_name}. */\n{\n  global:\n")
    foreach(class IN LISTS classes)
        string(LENGTH ${class} length)
        set(c ${length}${class})
        string(APPEND script "    _ZN${c}*; _ZNK${c}*; _ZThn*_N${c}*; _ZThn*_NK${c}*;\n"
                             "    _ZTV${c}; _ZTI${c}; _ZTS${c}; _ZT[VIS]N${c}*;\n")
    endforeach()
    foreach(name IN LISTS globals)
        string(APPEND script "    ${name};\n")
    endforeach()
    if(cxx_globals)
        string(APPEND script "    extern \"C++\" {\n")
        foreach(name IN LISTS cxx_globals)
            string(APPEND script "      \"${name}\";\n")
        endforeach()
        string(APPEND script "    };\n")
    endif()
    string(APPEND script "  local:\n    *;\n};\n")
    file(CONFIGURE OUTPUT ${version_script} CONTENT "${script}" @ONLY)
    file(CONFIGURE OUTPUT ${expected} CONTENT "${expected_text}" @ONLY)
endfunction()
