# The spin edit in QDoubleSpinBox's place: one table of calls, keys and wheel turns on both.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_dropin SOURCES widget/tst_dropin.cpp LIBS spinedit_test_support)
endif()
