add_executable(invoice_taker frontdesk/invoice_taker.cc)
target_link_libraries(invoice_taker PRIVATE kevra_frontdesk)
add_dependencies(frontdesk_tests invoice_taker)
add_executable(cashier_till frontdesk/cashier_till.cc)
target_link_libraries(cashier_till PRIVATE kevra_frontdesk)
add_dependencies(frontdesk_tests cashier_till)
# With a server of its own, since it pulls the plug.
add_test(NAME CashierWhileTheServerRestarts.WithAServerOfItsOwn
         COMMAND ${PROJECT_SOURCE_DIR}/tools/with-postgres $<TARGET_FILE:frontdesk_tests>
                 --gtest_filter=CashierWhileTheServerRestarts.*)
set_tests_properties(CashierWhileTheServerRestarts.WithAServerOfItsOwn
                     PROPERTIES ENVIRONMENT KEVRA_TEST_OWN_SERVER=1 TIMEOUT 300)
add_executable(killed_till frontdesk/killed_till.cc)
target_link_libraries(killed_till PRIVATE kevra_frontdesk)
add_dependencies(frontdesk_tests killed_till)
