# Where a picture's pixels land in device pixels at whole and fractional ratios (platform_core).
drelmor_unit_test(test_pixel_scale SOURCES unit/test_pixel_scale.cpp LIBS platform_core)
