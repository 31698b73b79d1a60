# The real program under a virtual X server of the test's own, driven by real
# X input (XTEST, through xdotool): the thin layer above the offscreen window
# tests that proves the event path a user's input takes. Each test starts its
# own server and program, so the tests may run beside others.
file(GLOB e2e_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_executable(test_e2e ${e2e_sources})
target_link_libraries(test_e2e PRIVATE tw_testsupport tw_model GTest::gtest Qt6::Core Qt6::Gui)
target_compile_definitions(test_e2e PRIVATE TONEWRIGHT_BINARY="$<TARGET_FILE:tonewright>")
add_dependencies(test_e2e tonewright)
gtest_discover_tests(test_e2e
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120)
