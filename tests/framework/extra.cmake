# The real program, under a display server of the test's own.
add_dependencies(framework_tests kevra)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/real_window_test.cpp
    PROPERTIES COMPILE_DEFINITIONS KEVRA_PROGRAM="$<TARGET_FILE:kevra>")

# A window manager's answers, sent as it sends them, and handed on as the platform hands them on.
target_link_libraries(framework_tests PRIVATE xcb Qt6::GuiPrivate)

# The suites of tips, focus and input methods once more on an X server of their own, with a window manager: the
# offscreen platform of the other runs shows a tip, hands on the focus and takes an input method's text otherwise
# than a display does. Each folder's run starts a server of its own, so they go side by side.
function(kevra_tests_on_a_display folder suites)
    set(filter "${suites}:*InputMethod*.*:*.*InputMethod*")
    add_test(NAME ${folder}.OnADisplayOfItsOwn
             COMMAND ${PROJECT_SOURCE_DIR}/tools/with-display $<TARGET_FILE:${folder}_tests> "--gtest_filter=${filter}")
    set_tests_properties(${folder}.OnADisplayOfItsOwn PROPERTIES TIMEOUT 300)
endfunction()
kevra_tests_on_a_display(framework "Dialogs.*:Orders.*:Designer.*:Touch.*:Screens.*")
# Every window of the program, a line at a time, by every road that brings text in.
kevra_tests_on_a_display(app "InputMethodSweep.*")
kevra_tests_on_a_display(rental "RentalScreens.*")
kevra_tests_on_a_display(partners "Customers.*")
kevra_tests_on_a_display(contacts "ToDo.*")
kevra_tests_on_a_display(cheques "ChequeScreens.*")
kevra_tests_on_a_display(purchasing "Purchasing.*")
kevra_tests_on_a_display(receivables "DepositScreenTest.*")
kevra_tests_on_a_display(stock "StocktakingScreens.*")
kevra_tests_on_a_display(maintenance "Users.*:DataScreens.TheMenusMaintenance*")
# Of the front desk, the cashier's input-method test and the staff clock only: the rest of the cashier checks where
# its full-screen window stands, which a window manager settles in its own time too (and it takes minutes there).
kevra_tests_on_a_display(frontdesk "StaffClockTest.*")
