# The game's script: game/data/marvolex.txt (UTF-8) is checked by scriptc and turned
# into the scrambled Kamenický bytes the program carries. Any error the checker finds stops
# the build with FILE:LINE:COL (as `marvolex-tool script build` does for authors). The library
# is linked by the game programs only.
set(MARVO_SCRIPT_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/marvolex.txt)
set(MARVO_SCRIPT_CPP ${CMAKE_BINARY_DIR}/generated/script_data.cpp)
add_custom_command(OUTPUT ${MARVO_SCRIPT_CPP}
  COMMAND marvo-scriptc ${MARVO_SCRIPT_SOURCE} ${MARVO_SCRIPT_CPP}
  DEPENDS marvo-scriptc ${MARVO_SCRIPT_SOURCE}
  COMMENT "Checking and building the script marvolex.txt")
add_library(marvo_script_data STATIC ${MARVO_SCRIPT_CPP})
target_include_directories(marvo_script_data PUBLIC ${CMAKE_SOURCE_DIR})
