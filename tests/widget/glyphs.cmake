# The glyph resources under their names, decoded by Qt (the resource file compiled in directly).
drelmor_widget_test(test_glyph_resources
    SOURCES widget/test_glyph_resources.cpp ${PROJECT_SOURCE_DIR}/controls/glyphs.qrc)
