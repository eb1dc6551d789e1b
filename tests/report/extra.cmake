target_compile_definitions(report_tests PRIVATE LAYOUT_REFERENCE="${PROJECT_SOURCE_DIR}/docs/layouts.md")
