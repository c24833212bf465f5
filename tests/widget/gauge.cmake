# TVYKGauge on the offscreen platform: the painted strip checked pixel by pixel, its repaint
# rules, and the drag through real mouse delivery (implicit grab, focus).
if(TARGET vykspinedit)
    drelmor_widget_test(tst_gauge SOURCES widget/tst_gauge.cpp LIBS spinedit_test_support)
endif()
