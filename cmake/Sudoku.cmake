# Shared build helpers: warnings, sanitizers and the one-library-per-folder rule.

set(SUDOKU_ROOT "${CMAKE_SOURCE_DIR}")
set(SUDOKU_RESOURCES "${CMAKE_SOURCE_DIR}/resources")

function(sudoku_add_dirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory("${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_BINARY_DIR}/${dir}")
    endif()
  endforeach()
endfunction()

# Warnings, sanitizers and the include root for every target of ours.
function(sudoku_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  else()
    target_compile_options(${target} PRIVATE -Wshadow)
  endif()
  # GCC 12's optimiser reports false -Wrestrict/-Wstringop-overflow inside libstdc++ on correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-Wno-restrict;-Wno-stringop-overflow>")
  endif()
  if(SUDOKU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SUDOKU_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# sudoku_library(name [RECURSE] [DEPS ...] [SOURCES ...])
# Without SOURCES, every .cpp directly in the calling folder belongs to the library; with
# RECURSE also those of its subfolders (a layer split into families of files).
function(sudoku_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    if(ARG_RECURSE)
      file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    else()
      file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${SUDOKU_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  sudoku_defaults(${name})
endfunction()

# sudoku_test(name [RECURSE] [DEPS ...] [LABELS ...] [ENVIRONMENT ...] [SOURCES ...])
# One GoogleTest executable per folder; every *Test.cpp of the folder by default (with
# RECURSE, of its subfolders too). The test main fails a test for any error it logs unclaimed.
function(sudoku_test name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;SOURCES;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SOURCES)
    if(ARG_RECURSE)
      file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
    else()
      file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
    endif()
  endif()
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no tests yet")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SUDOKU_RESOURCES_DIR="${SUDOKU_RESOURCES}"
    SUDOKU_SOURCE_DIR="${SUDOKU_ROOT}")
  sudoku_defaults(${name})
  set(props)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  # Windows of one run share its X display, which has no window manager: a window that opens
  # takes the keyboard focus from another test's window mid-test. One such test at a time.
  if("window" IN_LIST ARG_LABELS)
    list(APPEND props RESOURCE_LOCK shared_display)
  endif()
  # One entry only: discovery flattens the property list, so a second entry would be lost.
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# sudoku_bench(name [DEPS ...] [SOURCES ...])
function(sudoku_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Bench.cpp")
  endif()
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no benchmarks yet")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    SUDOKU_RESOURCES_DIR="${SUDOKU_RESOURCES}"
    SUDOKU_SOURCE_DIR="${SUDOKU_ROOT}")
  sudoku_defaults(${name})
endfunction()
