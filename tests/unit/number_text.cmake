# Number text routines, what the user enters, checked arithmetic and the error types of
# platform_core.
drelmor_unit_test(test_number_text
    SOURCES unit/test_number_text.cpp unit/test_checked.cpp unit/test_number_input.cpp
    LIBS platform_core)
