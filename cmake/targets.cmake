include(GoogleTest)

# vandrell_library(NAME [FOLDER dir] [PUBLIC libs...] [PRIVATE libs...])
# A library of every source in a folder (the current one by default) and below it.
function(vandrell_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# vandrell_tests(FOLDER libs...)
# One test program of every source in tests/FOLDER. Suites whose name begins with "Long" carry the
# label "long", which the sanitizer run leaves out.
function(vandrell_tests folder)
    string(REPLACE "/" "_" name ${folder}_tests)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
    # The attacks on the server time what an honest caller meets, so they run alone: beside the
    # rest of the suite they would time the machine's load instead.
    set(alone "*NobodyOut*:*Siege*:*DoNotShutOutNewcomers*")
    gtest_discover_tests(${name} TEST_FILTER "-Long*:${alone}" NO_PRETTY_VALUES
                         DISCOVERY_TIMEOUT 60)
    gtest_discover_tests(${name} TEST_FILTER "Long*-${alone}" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS long)
    # They also carry the label "siege", which ./test.sh leaves out unless asked; labels are matched
    # as patterns, so "long-siege" counts as both.
    gtest_discover_tests(${name} TEST_FILTER "${alone}-Long*" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS siege RUN_SERIAL TRUE)
    gtest_discover_tests(${name} TEST_FILTER "Long*NobodyOut*:Long*Siege*" NO_PRETTY_VALUES
                         DISCOVERY_TIMEOUT 60 PROPERTIES LABELS long-siege RUN_SERIAL TRUE)
endfunction()
