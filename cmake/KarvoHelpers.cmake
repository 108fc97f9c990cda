# Shared build helpers: warnings, per-folder static libraries, tests and benchmarks.

function(karvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # The instrumented build leads GCC's flow warnings astray (restrict, stringop-overflow on
  # library code); the normal build is the one that holds the tree to no warnings.
  if(KARVO_WERROR AND NOT KARVO_SANITIZE)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# karvo_library(NAME <target> [DIR <folder>] [DEPS <libs...>] [EXCLUDE <regex>])
# Builds a static library from every .cpp/.h in DIR (not recursive), so adding a file
# needs no edit of a CMakeLists.txt.
function(karvo_library)
  cmake_parse_arguments(L "" "NAME;DIR;EXCLUDE" "DEPS" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${L_DIR}/*.cpp" "${L_DIR}/*.h")
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(has_cpp ${sources})
  list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
  if(NOT has_cpp)
    # Nothing to compile yet: an interface target keeps the dependents linking.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
  karvo_warnings(${L_NAME})
endfunction()

# karvo_test(NAME <target> SOURCES <files...> DEPS <libs...>)
# One GoogleTest executable; every test in it is registered with CTest.
function(karvo_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE karvo_testsupport ${T_DEPS} GTest::gtest GTest::gmock)
  karvo_warnings(${T_NAME})
  add_dependencies(${T_NAME} karvo_start_folder)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# karvo_benchmark(NAME <target> SOURCES <files...> DEPS <libs...>)
function(karvo_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE karvo_testsupport ${B_DEPS} benchmark::benchmark)
  karvo_warnings(${B_NAME})
  add_dependencies(${B_NAME} karvo_start_folder)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(karvo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
