# The gauge strip's arithmetic: positions, bar, colour blend, drag mapping.
if(TARGET spin_model)
    drelmor_unit_test(test_gauge_math SOURCES unit/test_gauge_math.cpp LIBS spin_model)
endif()
