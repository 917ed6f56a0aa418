# One shared library per source folder; sources are globbed so new files need no edit here.
# DEPS lists exactly the libraries the folder's code includes; tools/check_layers.py holds it to
# that and to the order of the folders (see the README's layout section).
function(game_module name)
  cmake_parse_arguments(M "" "" "DEPS;DIRS" ${ARGN})
  if(NOT M_DIRS)
    set(M_DIRS .)
  endif()
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  # The library's component types, gathered from its REGISTER_COMPONENT lines at build time; the
  # library's Register...Module function calls RegisterComponentsOf_<name>().
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name}_components.cpp)
  string(REPLACE ";" "\n" lines "${srcs}")
  file(WRITE ${list_file}.new "${lines}\n")
  file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DSOURCES=${list_file} -DOUTPUT=${generated}
            -P ${CMAKE_SOURCE_DIR}/cmake/ComponentList.cmake
    DEPENDS ${srcs} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/ComponentList.cmake
    COMMENT "Listing the component types of ${name}" VERBATIM)
  add_library(${name} SHARED ${srcs} ${generated})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  # Private libraries of the game: found next to the executable or in the build tree.
  set_target_properties(${name} PROPERTIES BUILD_RPATH_USE_ORIGIN ON)
endfunction()

# One test program per tests/<folder>; every *Test.cpp below it belongs to it.
function(game_tests folder)
  cmake_parse_arguments(T "NO_SUPPORT" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" exe "tests_${folder}")
  add_executable(${exe} ${srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT T_NO_SUPPORT)
    list(APPEND T_LIBS testsupport)
  endif()
  target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  game_register_modules(${exe} ${T_LIBS})
  target_compile_definitions(${exe} PRIVATE ASSETS_DIR="${ASSETS_DIR}"
    TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output" SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# The header and function by which a game library registers itself (none for libraries without).
function(game_module_register_call lib out_include out_call)
  set(${out_include} "" PARENT_SCOPE)
  set(${out_call} "" PARENT_SCOPE)
  if(lib STREQUAL "engine")
    set(${out_include} "engine/scene/EngineModule.h" PARENT_SCOPE)
    set(${out_call} "engine::RegisterEngineModule" PARENT_SCOPE)
  elseif(EXISTS ${CMAKE_SOURCE_DIR}/${lib}/CMakeLists.txt)
    string(SUBSTRING ${lib} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${lib} 1 -1 rest)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${lib}/${first}${rest}Module.h)
      set(${out_include} "${lib}/${first}${rest}Module.h" PARENT_SCOPE)
      set(${out_call} "Register${first}${rest}Module" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Gives a test or benchmark program a source that registers, before main, the game libraries it
# links (each with the libraries it uses).
function(game_register_modules exe)
  set(includes)
  set(calls)
  foreach(lib ${ARGN})
    game_module_register_call(${lib} include call)
    if(include)
      string(APPEND includes "#include \"${include}\"\n")
      string(APPEND calls "    ${call}();\n")
    endif()
  endforeach()
  set(modules ${CMAKE_CURRENT_BINARY_DIR}/${exe}_modules.cpp)
  file(WRITE ${modules}.new "// Generated: registers the game libraries this program links.\n${includes}\nnamespace {\nconst bool registered = [] {\n${calls}    return true;\n}();\n}  // namespace\n")
  file(COPY_FILE ${modules}.new ${modules} ONLY_IF_DIFFERENT)
  target_sources(${exe} PRIVATE ${modules})
endfunction()
