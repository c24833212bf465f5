# Where the spin edit's parts lie: panel, arrows, drop button and strip.
if(TARGET spin_model)
    drelmor_unit_test(test_spin_layout SOURCES unit/test_spin_layout.cpp LIBS spin_model)
endif()
