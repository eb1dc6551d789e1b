set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/smtp_test.cpp
    PROPERTIES COMPILE_DEFINITIONS SMTP_SERVER="${CMAKE_CURRENT_LIST_DIR}/../support/smtp_server.py")
