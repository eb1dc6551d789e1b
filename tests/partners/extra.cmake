# With a server of its own, since it pulls the plug.
add_test(NAME StaffWhileTheServerRestarts.WithAServerOfItsOwn
         COMMAND ${PROJECT_SOURCE_DIR}/tools/with-postgres $<TARGET_FILE:partners_tests>
                 --gtest_filter=StaffWhileTheServerRestarts.*)
set_tests_properties(StaffWhileTheServerRestarts.WithAServerOfItsOwn
                     PROPERTIES ENVIRONMENT KEVRA_TEST_OWN_SERVER=1 TIMEOUT 300)
