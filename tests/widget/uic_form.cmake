# A form compiled by uic with the spin edit, as Designer writes it with the plugin.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_uic_form SOURCES widget/tst_uic_form.cpp widget/uic_form.ui
                        LIBS VYKSpinEdit::VYKSpinEdit)
endif()
