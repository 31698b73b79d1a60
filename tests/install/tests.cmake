# What `cmake --install` puts where, and that the installed program finds its
# data beside it.
add_test(NAME install_tree
    COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/check-install.sh" "${CMAKE_BINARY_DIR}"
            "${CMAKE_SOURCE_DIR}")
set_tests_properties(install_tree PROPERTIES TIMEOUT 120)
