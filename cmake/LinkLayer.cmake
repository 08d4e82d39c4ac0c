# Runs a link check's link (the command after "--") and, when it fails, says what it means.
cmake_minimum_required(VERSION 3.25)
set(cmd)
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(after_dashes)
    list(APPEND cmd "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()
execute_process(COMMAND ${cmd} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  string(REGEX REPLACE "^quiz_" "" folder "${LIB}")
  message(
    "layers: src/${folder} uses compiled code that its line in CMakeLists.txt does not link (the "
    "undefined references above). A component reaches another through peer lookup and the fields "
    "in its header, and the game and the services through the engine (src/platform). If src/${folder} "
    "truly sits above the folder it calls, add that folder to its USES; the folders form no circle.")
  message(FATAL_ERROR "layers: the link check of src/${folder} failed")
endif()
