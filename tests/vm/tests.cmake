# The ALSA tests that need the kernel's sequencer: built here as one program,
# run inside a small virtual machine (qemu, software emulation) booting
# Debian's own kernel, since the build and CI machines have no sound devices.
file(GLOB vm_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
# The simulated instrument is plain C++: built in here, so the program stays
# free of Qt and small enough for the machine's initramfs.
add_executable(test_alsa_vm ${vm_test_sources}
    "${CMAKE_CURRENT_LIST_DIR}/../support/sim/SimulatedZ1.cpp")
target_include_directories(test_alsa_vm PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../support")
target_link_libraries(test_alsa_vm PRIVATE tw_platform GTest::gtest GTest::gtest_main)

# The kernel package is fetched once into the build tree and kept there.
add_test(NAME alsa_vm
    COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/run-alsa-vm.sh" $<TARGET_FILE:test_alsa_vm>
            "${CMAKE_CURRENT_BINARY_DIR}/vm/work" "${CMAKE_CURRENT_BINARY_DIR}/vm/cache"
            --gtest_color=no)
# The machine itself stops after 150 s; this limit also covers the first fetch.
set_tests_properties(alsa_vm PROPERTIES TIMEOUT 280)
