# The window's fonts, cut at build time to the characters the game can show: every character
# written in its sources and banks (an escape such as \u25B6 read as its character, by
# tools/window-glyphs.py), and the fixed ranges the page's fonts keep too (printable
# ASCII and Latin-1, dashes and quotes, arrows, the minus, the heart, the cross). Every layout
# feature and the missing-glyph box stay, and so do the letters FreeType's hinter measures a
# script by (all of Greek, the super- and subscripts and the modifier capitals): without them a
# π or a ² is hinted otherwise. So what the window draws is what the whole font draws, pixel for
# pixel (tests/app/window_fonts_test.cpp); the files shrink from 1.4 MB to 0.16 MB.
#
#   quiz_window_fonts(OUT_DIR dir TARGET name)
# writes dir/fonts/DejaVuSans.ttf, DejaVuSans-Bold.ttf and the licence, made by target name.
#   quiz_game_glyphs(OUT file)
# writes file: every character the game's sources and banks write, once each (the page's fonts
# are cut to it too).
function(quiz_game_glyphs)
  cmake_parse_arguments(ARG "" "OUT" "" ${ARGN})
  find_program(QUIZ_PYTHON python3 REQUIRED)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
       ${CMAKE_SOURCE_DIR}/src/*.tsv)
  list(FILTER sources EXCLUDE REGEX "/src/web/")
  set(collect ${CMAKE_SOURCE_DIR}/tools/window-glyphs.py)
  add_custom_command(
    OUTPUT ${ARG_OUT}
    COMMAND ${QUIZ_PYTHON} ${collect} ${ARG_OUT} ${sources}
    DEPENDS ${collect} ${sources}
    COMMENT "Collecting the characters the game shows")
endfunction()

function(quiz_window_fonts)
  cmake_parse_arguments(ARG "" "OUT_DIR;TARGET" "" ${ARGN})
  find_program(QUIZ_PYFTSUBSET pyftsubset REQUIRED)
  set(glyphs ${CMAKE_CURRENT_BINARY_DIR}/window-glyphs.txt)
  quiz_game_glyphs(OUT ${glyphs})
  set(dir ${ARG_OUT_DIR}/fonts)
  set(outputs)
  foreach(face DejaVuSans DejaVuSans-Bold)
    set(out ${dir}/${face}.ttf)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${QUIZ_PYFTSUBSET} ${CMAKE_SOURCE_DIR}/assets/fonts/${face}.ttf --text-file=${glyphs}
              --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2026,U+2190-21FF,U+2212,U+2665,U+2715,U+0370-03FF,U+1D2C-1D6A,U+2070-209F
              --layout-features=* --notdef-outline --drop-tables+=FFTM --output-file=${out}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/${face}.ttf ${glyphs}
      COMMENT "Cutting ${face} to the window's characters")
    list(APPEND outputs ${out})
  endforeach()
  set(licence ${dir}/LICENSE-DejaVu.txt)
  add_custom_command(
    OUTPUT ${licence}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt ${licence}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs} ${licence})
endfunction()
