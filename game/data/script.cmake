# The game's script: game/data/marvolex.txt (UTF-8) is checked by marvolex-tool and turned
# into the scrambled Kamenický bytes the program carries. Any error the checker finds stops
# the build with FILE:LINE:COL. The library is linked by the game programs only, since
# marvolex-tool builds it.
file(GLOB MARVO_SCRIPT_SOURCE CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/marvolex.txt)
set(MARVO_SCRIPT_CPP ${CMAKE_BINARY_DIR}/generated/script_data.cpp)
if(MARVO_SCRIPT_SOURCE)
  add_custom_command(OUTPUT ${MARVO_SCRIPT_CPP}
    COMMAND marvolex-tool script build ${MARVO_SCRIPT_SOURCE} -o ${MARVO_SCRIPT_CPP}
    DEPENDS marvolex-tool ${MARVO_SCRIPT_SOURCE}
    COMMENT "Checking and building the script marvolex.txt")
else()
  # No script written yet: the program carries an empty one (L = 1, no text).
  file(WRITE ${MARVO_SCRIPT_CPP}.in
    "#include \"game/data/script_data.h\"\n"
    "namespace marvo::assets {\n"
    "namespace { constexpr std::uint8_t kStoredScript[2] = {0, 1}; }\n"
    "std::span<const std::uint8_t> stored_script() { return kStoredScript; }\n"
    "}  // namespace marvo::assets\n")
  configure_file(${MARVO_SCRIPT_CPP}.in ${MARVO_SCRIPT_CPP} COPYONLY)
endif()
add_library(marvo_script_data STATIC ${MARVO_SCRIPT_CPP})
target_include_directories(marvo_script_data PUBLIC ${CMAKE_SOURCE_DIR})
