# Colour values as 32-bit pixels (platform_core), at whole device pixel ratios.
drelmor_unit_test(test_argb32 SOURCES unit/test_argb32.cpp LIBS platform_core)
