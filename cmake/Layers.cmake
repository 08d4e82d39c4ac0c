# The layers of src/: one library per folder, each linking and including only what its line allows.
#
#   quiz_folder(NAME [USES folder...] [LIBS target...] [COMPONENT] [THIRD_PARTY] [OUTSIDE header...])
#
# makes the library quiz_NAME of src/NAME (static, or header-only while the folder has no .cpp).
# USES names the folders below it that it links and whose headers it includes; they must have
# their own line above, so the folders form no circle. LIBS are outside libraries it links.
# COMPONENT marks a game component folder; it is held to USES like any other, headers and sources
# alike, so a component looks up only the components of the folders below it, and hears the
# others through the events of src/events (the check's message says so). THIRD_PARTY lets a folder include outside
# headers (<sqlite3.h>, <SDL.h>); OUTSIDE names the only outside headers it may include, each
# by how its name begins (nlohmann/, unistd.h); any other folder includes only the C++ standard
# library in <>.
#
#   quiz_layer_rules(NAME DIR dir FILES file... [USES ...] [COMPONENT] [THIRD_PARTY] [OUTSIDE ...])
#
# states the same rules for a set of files that is not a whole folder (the driver and the window
# share src/app). Two layers in one folder are told apart by file: a file of one may include a
# file of the other only when its USES names that layer. The include check (cmake/CheckLayers.cmake) runs before anything compiles and
# stops the build with FILE:LINE and what to do instead; the link check links each folder's whole
# library against only what USES names, so a call into another folder's compiled code is caught.

set(QUIZ_LAYER_DIR ${CMAKE_CURRENT_LIST_DIR})

function(quiz_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMPONENT;THIRD_PARTY" "" "USES;LIBS;OUTSIDE")
  set(dir src/${name})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
    message(FATAL_ERROR "quiz_folder(${name}): there is no folder ${dir}")
  endif()
  foreach(u ${arg_USES})
    if(NOT TARGET quiz_${u})
      message(FATAL_ERROR "quiz_folder(${name}) uses ${u}, which has no line above it: the folders are "
                          "listed bottom first, and a folder uses only folders listed before it")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(TRANSFORM arg_USES PREPEND quiz_ OUTPUT_VARIABLE uses)
  if(sources)
    add_library(quiz_${name} STATIC ${sources})
    target_link_libraries(quiz_${name} PUBLIC ${uses} ${arg_LIBS})
    target_include_directories(quiz_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    quiz_link_check(quiz_${name})
  else()
    add_library(quiz_${name} INTERFACE)
    target_link_libraries(quiz_${name} INTERFACE ${uses} ${arg_LIBS})
    target_include_directories(quiz_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
  set(flags)
  if(arg_COMPONENT)
    list(APPEND flags COMPONENT)
  endif()
  if(arg_THIRD_PARTY)
    list(APPEND flags THIRD_PARTY)
  endif()
  quiz_layer_rules(${name} DIR ${name} FILES ${sources} ${headers} USES ${arg_USES} OUTSIDE ${arg_OUTSIDE} ${flags})
  add_dependencies(quiz_${name} quiz_layers)
endfunction()

function(quiz_layer_rules name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMPONENT;THIRD_PARTY" "DIR" "FILES;USES;OUTSIDE")
  set_property(GLOBAL APPEND PROPERTY QUIZ_LAYERS ${name})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_DIR ${arg_DIR})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_FILES ${arg_FILES})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_USES ${arg_USES})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_COMPONENT ${arg_COMPONENT})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_THIRD_PARTY ${arg_THIRD_PARTY})
  set_property(GLOBAL PROPERTY QUIZ_LAYER_${name}_OUTSIDE ${arg_OUTSIDE})
  if(arg_COMPONENT)
    set_property(GLOBAL APPEND PROPERTY QUIZ_COMPONENT_DIRS ${arg_DIR})
  endif()
endfunction()

# A named, temporary exception: FILE (from the top of the tree) may include INCLUDE, and WHY
# says what it waits for. Each one is printed at every configure until it goes.
function(quiz_layer_exception file include why)
  set_property(GLOBAL APPEND PROPERTY QUIZ_LAYER_EXCEPTIONS "${file}|${include}")
  message(STATUS "Layers: temporary exception: ${file} includes ${include} (${why})")
endfunction()

# The include check runs once for the whole tree, before any folder's library compiles.
add_custom_target(quiz_layers DEPENDS ${CMAKE_BINARY_DIR}/layers.stamp)

# Called after every folder has its line: writes the rules where the check reads them.
function(quiz_layers_done)
  get_property(layers GLOBAL PROPERTY QUIZ_LAYERS)
  get_property(components GLOBAL PROPERTY QUIZ_COMPONENT_DIRS)
  get_property(exceptions GLOBAL PROPERTY QUIZ_LAYER_EXCEPTIONS)
  set(rules "set(LAYERS \"${layers}\")\nset(COMPONENT_DIRS \"${components}\")\n")
  string(APPEND rules "set(EXCEPTIONS \"${exceptions}\")\n")
  set(all_files)
  foreach(l ${layers})
    foreach(p DIR FILES USES COMPONENT THIRD_PARTY OUTSIDE)
      get_property(v GLOBAL PROPERTY QUIZ_LAYER_${l}_${p})
      string(APPEND rules "set(${l}_${p} \"${v}\")\n")
    endforeach()
    get_property(f GLOBAL PROPERTY QUIZ_LAYER_${l}_FILES)
    list(APPEND all_files ${f})
  endforeach()
  set(rules_file ${CMAKE_BINARY_DIR}/layers-rules.cmake)
  file(CONFIGURE OUTPUT ${rules_file} CONTENT "${rules}")
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.stamp
    COMMAND ${CMAKE_COMMAND} -DRULES=${rules_file} -DROOT=${CMAKE_SOURCE_DIR} -P ${QUIZ_LAYER_DIR}/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.stamp
    DEPENDS ${all_files} ${rules_file} ${QUIZ_LAYER_DIR}/CheckLayers.cmake
    COMMENT "Checking the layers' includes"
    VERBATIM)
endfunction()

# The link check: the folder's whole library, and nothing but what it links, make a program.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layercheck/main.cpp CONTENT "int main() {}\n")
function(quiz_link_check lib)
  # Under UndefinedBehaviorSanitizer every peer lookup names the type info of the class it looks
  # for, which lives in the folder that defines it; the normal build runs the link check.
  if(QUIZ_SANITIZE)
    return()
  endif()
  add_executable(${lib}_links ${CMAKE_BINARY_DIR}/layercheck/main.cpp)
  target_link_libraries(${lib}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  set_target_properties(
    ${lib}_links
    PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layercheck
               CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-DLIB=${lib};-P;${QUIZ_LAYER_DIR}/LinkLayer.cmake;--")
endfunction()
