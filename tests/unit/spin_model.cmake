# The spin edit's value model, driven through a fake of its control.
if(TARGET spin_model)
    drelmor_unit_test(test_spin_model
        SOURCES unit/test_spin_model.cpp unit/test_spin_model_random.cpp
            unit/test_spin_model_spinbox.cpp unit/SpinFake.h
        LIBS spin_model)
endif()
