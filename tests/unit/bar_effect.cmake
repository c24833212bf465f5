# The bar effect: sine tables, renderer against the literal reference, animation loop.
if(TARGET bar_effect)
    drelmor_unit_test(test_bar_effect
        SOURCES unit/test_bar_effect.cpp unit/test_bar_effect_loop.cpp unit/LiteralBarRenderer.h
        LIBS bar_effect)
endif()
