# Warnings and sanitizers for every target of the project.
option(DRELMOR_WERROR "Treat compiler warnings as errors" OFF)
option(DRELMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DRELMOR_WITH_QT "Build the Qt layers (widgets, program, widget and end-to-end tests)" ON)
# Off: only the programs, the library and the Designer plugin, with no test or benchmark tool.
option(BUILD_TESTING "Build the tests and the benchmarks" ON)
# Off inside a package build, which the test would otherwise start again.
option(DRELMOR_PACKAGE_TEST "Test the Debian packages built from debian/ (needs dpkg-buildpackage)" ON)
option(DRELMOR_FUZZ "Build only the libFuzzer targets and the Qt-free libraries they test (clang)"
       OFF)

add_compile_options(-Wall -Wextra)
if(DRELMOR_WERROR)
    add_compile_options(-Werror)
endif()
if(DRELMOR_FUZZ)
    # Coverage for the fuzzer in every library, under the sanitizers below; the fuzz targets add
    # -fsanitize=fuzzer to link.
    set(DRELMOR_WITH_QT OFF)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# The sanitizers' compile flags, also handed to projects built against a sanitized library.
set(DRELMOR_SANITIZER_FLAGS "")
if(DRELMOR_SANITIZE OR DRELMOR_FUZZ)
    set(DRELMOR_SANITIZER_FLAGS
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${DRELMOR_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()

# drelmor_qt_free(target): a layer that never sees Qt (no moc, uic or rcc runs on it).
function(drelmor_qt_free target)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# drelmor_library_internal(target): a static part of the spin-edit library. Its objects go into
# the shared library, which exports only what its headers mark for export: everything here is
# compiled with hidden symbols.
function(drelmor_library_internal target)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
