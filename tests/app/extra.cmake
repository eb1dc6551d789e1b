target_link_libraries(app_tests PRIVATE kevra_tour)
# The touch hosts of the ordering menus and the table map, for the monkey.
target_sources(app_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/frontdesk/menu/menu_host.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/frontdesk/menu/table_map_host.cpp)
# The real program, run as from a terminal.
add_dependencies(app_tests kevra)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/arguments_test.cpp
    PROPERTIES COMPILE_DEFINITIONS KEVRA_PROGRAM="$<TARGET_FILE:kevra>")
