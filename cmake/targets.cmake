# The few shapes of target that the project has.
find_package(PkgConfig REQUIRED)

# lumetra_library(NAME [DEPENDENCY...]): the sources of the current folder as the library lumetra_NAME.
# A subfolder with a CMakeLists.txt is a target of its own.
function(lumetra_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB own_targets RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  foreach(list_file IN LISTS own_targets)
    cmake_path(GET list_file PARENT_PATH folder)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  add_library(lumetra_${name} STATIC ${sources})
  target_include_directories(lumetra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(lumetra_${name} PUBLIC ${ARGN})
endfunction()

# lumetra_use_packages(TARGET MODULE...): compiles and links TARGET with these pkg-config modules.
function(lumetra_use_packages target)
  foreach(module IN LISTS ARGN)
    pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
    target_link_libraries(${target} PUBLIC PkgConfig::${module})
  endforeach()
endfunction()

# lumetra_tests(NAME [DEPENDENCY...]): the sources of the current folder as the program NAME_tests.
function(lumetra_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE LUMETRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
