# tw_logic_library(<name> <folder> [DEPS ...])
# One static library per logic folder: every .cpp below the folder except the
# windows (forms/ and widgets/), which belong to the forms library.
function(tw_logic_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    # Match below src/<folder> only: the checkout's own path may hold "widgets".
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${folder}/(.*/)?(forms|widgets)/")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
