# Build helpers shared by every folder. Sources are picked up by folder, so adding a file
# to a folder needs no edit here.

set(TESSARINE_WARNINGS -Wall -Wextra -Werror)
# Fuzzing builds use clang, whose warnings differ from the g++ the project is held to; they warn
# without stopping the build.
if(TESSARINE_FUZZ)
  set(TESSARINE_WARNINGS -Wall -Wextra)
endif()
# GCC 12's optimiser reports out-of-bounds, overlapping and uninitialised accesses inside the
# standard library's own vector, string and optional code where there are none. Those checks stay
# on in unoptimised builds; the sanitizer run catches real out-of-bounds accesses at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(check array-bounds restrict stringop-overflow stringop-overread maybe-uninitialized)
    list(APPEND TESSARINE_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-${check}>)
  endforeach()
endif()

function(_tessarine_target_name out folder prefix)
  string(REPLACE "/" "_" flat "${folder}")
  set(${out} "${prefix}${flat}" PARENT_SCOPE)
endfunction()

# platform/<name>: headers in include/, sources in src/. Built as a shared library with
# default visibility.
function(tessarine_platform name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(dir "${CMAKE_SOURCE_DIR}/platform/${name}")
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "tessarine_platform: no folder ${dir}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/src/*.cpp")
  set(target "tsim_${name}")
  if(sources)
    add_library(${target} SHARED ${sources})
    target_include_directories(${target} PUBLIC "${dir}/include" PRIVATE "${dir}/src")
    target_compile_options(${target} PRIVATE ${TESSARINE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${CMAKE_DL_LIBS})
    target_compile_definitions(${target} PRIVATE
      TESSARINE_SHARED_DIR="${TESSARINE_SHARED_DIR}" TESSARINE_DATA_DIR="${TESSARINE_DATA_DIR}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${dir}/include")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# A product folder, with the folders inside it: its objects, compiled once with hidden visibility,
# make both a static library (the unit of linking for tests) and part of a deliverable.
function(tessarine_product folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  _tessarine_target_name(target "${folder}" "tess_")
  if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${folder}")
    message(FATAL_ERROR "tessarine_product: no folder ${CMAKE_SOURCE_DIR}/${folder}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${target}_objects OBJECT ${sources})
    target_include_directories(${target}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${target}_objects PRIVATE ${TESSARINE_WARNINGS})
    set_target_properties(${target}_objects PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${target}_objects PUBLIC ${ARG_DEPENDS})
    add_library(${target} STATIC $<TARGET_OBJECTS:${target}_objects>)
    target_link_libraries(${target} PUBLIC ${target}_objects)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# A deliverable: a shared library made of whole product folders, linked to the platform
# stand-ins it runs on, exporting only the names its version script lists.
function(tessarine_deliverable name)
  cmake_parse_arguments(ARG "" "EXPORTS" "FOLDERS;PLATFORMS" ${ARGN})
  set(anchor "${CMAKE_BINARY_DIR}/generated/${name}_module.cpp")
  # Written only when its text changes: a newer anchor would recompile and relink the deliverable
  # on every configure.
  file(CONFIGURE OUTPUT "${anchor}"
    CONTENT "// ${name}: the whole of it comes from its folders' objects.\n")
  add_library(${name} SHARED "${anchor}")
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
  foreach(folder IN LISTS ARG_FOLDERS)
    _tessarine_target_name(lib "${folder}" "tess_")
    if(TARGET ${lib}_objects)
      target_sources(${name} PRIVATE $<TARGET_OBJECTS:${lib}_objects>)
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_PLATFORMS})
  set(script "${CMAKE_SOURCE_DIR}/${ARG_EXPORTS}")
  target_link_options(${name} PRIVATE "-Wl,--version-script=${script}" "-Wl,--no-undefined")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()

# tests/<folder>: one GoogleTest executable per folder, linked to that folder's library.
# TEST_PROPERTIES are set on each of its CTest tests.
function(tessarine_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_PROPERTIES" ${ARGN})
  if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/tests/${folder}")
    message(FATAL_ERROR "tessarine_tests: no folder ${CMAKE_SOURCE_DIR}/tests/${folder}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  _tessarine_target_name(target "${folder}" "test_")
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${TESSARINE_WARNINGS})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} tess_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    TESSARINE_SHARED_DIR="${TESSARINE_SHARED_DIR}"
    TESSARINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TESSARINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "TESSARINE_SHARED_DIR=${TESSARINE_SHARED_DIR}" ${ARG_TEST_PROPERTIES})
endfunction()

# Builds the resources a list file names into a target (cmake/EmbedResources.cmake).
function(tessarine_embed_resources target list)
  get_filename_component(folder "${list}" DIRECTORY)
  file(STRINGS "${list}" lines)
  set(inputs "${list}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 2 file)
    list(APPEND inputs "${folder}/${file}")
  endforeach()
  set(output "${CMAKE_BINARY_DIR}/generated/${target}_resources.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DOUTPUT=${output} -P "${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake"
    DEPENDS ${inputs} "${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake"
    COMMENT "Building the resources of ${target}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
