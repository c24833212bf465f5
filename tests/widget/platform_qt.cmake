# The Qt platform layer: application loop and exception reporting, labelled edit, colours,
# metrics.
if(TARGET platform_widgets AND TARGET platform_application)
    drelmor_widget_test(tst_platform_qt SOURCES widget/tst_platform_qt.cpp LIBS platform_widgets platform_application)
endif()
