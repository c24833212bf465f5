# What the user enters into TVYKSpinEdit beyond plain typing, on the offscreen platform: pastes
# and digits of the locale, a subclass's validate() and fixup(), editingFinished beside
# QDoubleSpinBox's, the label's position, handler failures.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_spinedit_input SOURCES widget/tst_spinedit_input.cpp
                        LIBS spinedit_test_support)
endif()
