# The popup track bar and the drop button of TVYKSpinEdit on the offscreen platform.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_popup SOURCES widget/tst_popup.cpp LIBS spinedit_test_support)
endif()
