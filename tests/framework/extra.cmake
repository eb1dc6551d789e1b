# The real program, under a display server of the test's own.
add_dependencies(framework_tests kevra)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/real_window_test.cpp
    PROPERTIES COMPILE_DEFINITIONS KEVRA_PROGRAM="$<TARGET_FILE:kevra>")
