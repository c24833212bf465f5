# The drop button's glyph bitmaps, checked byte by byte (no image library involved).
drelmor_unit_test(test_glyphs SOURCES unit/test_glyphs.cpp)
target_compile_definitions(test_glyphs
    PRIVATE DRELMOR_GLYPH_DIR="${PROJECT_SOURCE_DIR}/controls/glyphs")
