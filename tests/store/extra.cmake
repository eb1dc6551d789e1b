# With a server of its own, since it pulls the plug.
add_test(NAME ServerRestart.WithAServerOfItsOwn
         COMMAND ${PROJECT_SOURCE_DIR}/tools/with-postgres $<TARGET_FILE:store_tests> --gtest_filter=ServerRestart.*)
set_tests_properties(ServerRestart.WithAServerOfItsOwn PROPERTIES ENVIRONMENT KEVRA_TEST_OWN_SERVER=1 TIMEOUT 300)
