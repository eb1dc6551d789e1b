target_compile_definitions(report_tests PRIVATE LAYOUT_REFERENCE="${PROJECT_SOURCE_DIR}/docs/layouts.md")
# It prints on a QPrinter, which the report library keeps to itself.
target_link_libraries(report_tests PRIVATE Qt6::PrintSupport)
