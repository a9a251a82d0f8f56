# Shared compile settings for every target of the project.

if(ZUDIROROZ_SANITIZER STREQUAL "address")
  set(ZUDIROROZ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
elseif(ZUDIROROZ_SANITIZER STREQUAL "thread")
  set(ZUDIROROZ_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT ZUDIROROZ_SANITIZER STREQUAL "")
  message(FATAL_ERROR "ZUDIROROZ_SANITIZER must be empty, 'address' or 'thread'")
endif()
if(ZUDIROROZ_SANITIZER_FLAGS)
  add_compile_options(${ZUDIROROZ_SANITIZER_FLAGS})
  add_link_options(${ZUDIROROZ_SANITIZER_FLAGS})
endif()

# zz_target_defaults(target): warnings and language level for one of our own targets.
function(zz_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZUDIROROZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zz_library(name folder [DEPS ...] [PKG ...]): a static library from every .cpp in a folder
# (not recursive), with the project root as its include root.
function(zz_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    # A folder whose code has not been written yet still names its dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  zz_target_defaults(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# Tests that only draw a window and save it as a PNG for a person to look at (the galleries,
# the sample screens) belong to suites named *Gallery* or *Screens: they get the label `screens`
# instead of their program's labels, so that a reader tells them from the tests that catch
# faults (ctest -L screens runs them, ctest -LE screens the others).
set(ZZ_SCREENS_FILTER "*Gallery*:*Screens.*")

# zz_test(name folder [DEPS ...] [LABELS ...] [ENVIRONMENT VAR=value ...]): one GoogleTest
# executable from every *_test.cpp in a folder, registered with ctest. Tests run with the
# program folder (build/bin) as working directory.
function(zz_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # test_home.cpp keeps every test away from the real user's settings and dumps.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/test_home.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  zz_target_defaults(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${folder})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                        Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    ZZ_TEST_FIXTURES="${folder}/fixtures" ZZ_BIN_DIR="${ZUDIROROZ_BIN_DIR}"
    ZZ_TEST_HOME="${CMAKE_BINARY_DIR}/tests/home")
  # An empty property value would shift the name/value pairs, so only given ones are passed.
  set(properties)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  set(faultProperties ${properties})
  if(ARG_LABELS)
    list(APPEND faultProperties LABELS "${ARG_LABELS}")
  endif()
  if(faultProperties)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${ZUDIROROZ_BIN_DIR}
                         TEST_FILTER "-${ZZ_SCREENS_FILTER}"
                         PROPERTIES ${faultProperties} DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${ZUDIROROZ_BIN_DIR}
                         TEST_FILTER "-${ZZ_SCREENS_FILTER}" DISCOVERY_TIMEOUT 60)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ZUDIROROZ_BIN_DIR}
                       TEST_FILTER "${ZZ_SCREENS_FILTER}"
                       PROPERTIES ${properties} LABELS screens DISCOVERY_TIMEOUT 60)
endfunction()
