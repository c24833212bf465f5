# The popup track bar's arithmetic: width limits, slider position, popup placement, drag mapping.
if(TARGET spin_model)
    drelmor_unit_test(test_trackbar_math SOURCES unit/test_trackbar_math.cpp LIBS spin_model)
endif()
