# The build tree keeps the game's libraries in one folder, placed relative to the executable's
# folder (app/) as the installed ones are to bin/, so that the executable and the libraries search
# the same one folder built and installed. Built with the installed search path, a target's is
# exactly that: CMake pads a build path that is shorter than the installed one with empty
# entries, which the loader reads as the working folder. A packager's bin/ elsewhere than beside
# lib/ falls back to one folder lib/ of the build tree and CMake's own build path.
cmake_path(ABSOLUTE_PATH GAME_LIBDIR_FROM_BINDIR BASE_DIRECTORY ${CMAKE_BINARY_DIR}/app NORMALIZE
  OUTPUT_VARIABLE GAME_BUILD_LIBDIR)
cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${GAME_BUILD_LIBDIR} NORMALIZE GAME_BUILD_LIKE_INSTALLED)
if(NOT GAME_BUILD_LIKE_INSTALLED)
  set(GAME_BUILD_LIBDIR ${CMAKE_BINARY_DIR}/lib)
endif()

# A game library or the executable: its installed search path, also used in the build tree.
function(game_private_library_rpath target rpath)
  set_target_properties(${target} PROPERTIES BUILD_RPATH_USE_ORIGIN ON INSTALL_RPATH "${rpath}"
    BUILD_WITH_INSTALL_RPATH ${GAME_BUILD_LIKE_INSTALLED})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${GAME_BUILD_LIBDIR})
  endif()
endfunction()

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
  # A subfolder with a CMakeLists.txt of its own is another library (rewards/screens).
  file(GLOB_RECURSE own_lists LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(kept)
  foreach(src ${srcs})
    set(inside FALSE)
    # The sources of DIRS "." come as <folder>/./<file>.
    cmake_path(SET normal NORMALIZE "${src}")
    foreach(own_list ${own_lists})
      get_filename_component(sub ${own_list} DIRECTORY)
      string(FIND "${normal}" "${sub}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(srcs ${kept})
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
  # Private libraries of the game: found next to each other, in the build tree or installed.
  game_private_library_rpath(${name} "$ORIGIN")
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
endfunction()

# One test program per tests/<folder>; every *Test.cpp below it belongs to it. Its tests carry
# the folder as their CTest label, "screenshot" when their name matches SCREENSHOTS (a regular
# expression, "Screenshot" by default) and "slow" when it matches SLOW.
function(game_tests folder)
  cmake_parse_arguments(T "NO_SUPPORT" "SCREENSHOTS;SLOW" "LIBS" ${ARGN})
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
  # The tree's paths come from the generated BuildPaths.h (tests/CMakeLists.txt), not the command
  # line, so that objects that do not name them do not depend on where the tree lies.
  target_include_directories(${exe} PRIVATE ${GAME_TEST_GENERATED_DIR})
  target_compile_definitions(${exe} PRIVATE GAME_VERSION="${PROJECT_VERSION}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  game_test_labels(${exe} ${folder} "${T_SCREENSHOTS}" "${T_SLOW}")
endfunction()

# Labels the tests of a program once CTest has listed them (after the discovery's own file).
function(game_test_labels exe folder screenshots slow)
  if(NOT screenshots)
    set(screenshots "Screenshot")
  endif()
  if(NOT slow)
    set(slow "^$")
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
  file(WRITE ${file}.new "# Generated: the labels of the tests of ${exe}.
foreach(test IN LISTS ${exe}_TESTS)
  set(labels \"${folder}\")
  if(test MATCHES \"${screenshots}\")
    list(APPEND labels screenshot)
  endif()
  if(test MATCHES \"${slow}\")
    list(APPEND labels slow)
  endif()
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"\${labels}\")
endforeach()
")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# The header and function by which a game library registers itself (none for libraries without).
function(game_module_register_call lib out_include out_call)
  set(${out_include} "" PARENT_SCOPE)
  set(${out_call} "" PARENT_SCOPE)
  if(lib STREQUAL "engine")
    set(${out_include} "engine/scene/EngineModule.h" PARENT_SCOPE)
    set(${out_call} "engine::RegisterEngineModule" PARENT_SCOPE)
  elseif(lib MATCHES "^(.+)_screens$")
    # The screens of a lower folder: rewards_screens is rewards/screens/RewardsScreensModule.h.
    set(folder ${CMAKE_MATCH_1})
    string(SUBSTRING ${folder} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${folder} 1 -1 rest)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/screens/${first}${rest}ScreensModule.h)
      set(${out_include} "${folder}/screens/${first}${rest}ScreensModule.h" PARENT_SCOPE)
      set(${out_call} "Register${first}${rest}ScreensModule" PARENT_SCOPE)
    endif()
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
