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
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(SUDOKU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SUDOKU_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# sudoku_library(name [DEPS ...] [SOURCES ...])
# Without SOURCES, every .cpp directly in the calling folder belongs to the library.
function(sudoku_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${SUDOKU_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  sudoku_defaults(${name})
endfunction()

# sudoku_test(name [DEPS ...] [LABELS ...] [SOURCES ...])
# One GoogleTest executable per folder; every *Test.cpp of the folder by default.
function(sudoku_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  endif()
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no tests yet")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SUDOKU_RESOURCES_DIR="${SUDOKU_RESOURCES}"
    SUDOKU_SOURCE_DIR="${SUDOKU_ROOT}")
  sudoku_defaults(${name})
  set(props)
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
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
