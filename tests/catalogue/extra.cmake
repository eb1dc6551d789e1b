add_library(recording_printer MODULE ${CMAKE_CURRENT_LIST_DIR}/recording_printer.cc)
add_dependencies(catalogue_tests recording_printer)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/printer_recorder.cpp
    PROPERTIES COMPILE_DEFINITIONS RECORDING_PRINTER="$<TARGET_FILE:recording_printer>")
