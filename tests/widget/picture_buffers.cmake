# The picture's shared-memory buffers (built where the picture has a Wayland sub-surface).
if(TARGET platform_qt AND DRELMOR_WAYLAND_PICTURE)
    drelmor_widget_test(tst_picture_buffers SOURCES widget/tst_picture_buffers.cpp
                        LIBS platform_qt)
endif()
