# The system font: 8 x 8 text art in game/data/fonts/system.txt turned into the 2,048-byte
# glyph table by sysfontc.
add_executable(marvo-sysfontc ${CMAKE_CURRENT_LIST_DIR}/sysfontc.cpp)

set(MARVO_SYSFONT_ART ${CMAKE_SOURCE_DIR}/game/data/fonts/system.txt)
set(MARVO_SYSFONT_CPP ${CMAKE_BINARY_DIR}/generated/system_font.cpp)
add_custom_command(OUTPUT ${MARVO_SYSFONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-sysfontc ${MARVO_SYSFONT_ART} ${MARVO_SYSFONT_CPP}
  DEPENDS marvo-sysfontc ${MARVO_SYSFONT_ART}
  COMMENT "Building the system font from its text art")
add_custom_target(marvo_system_font DEPENDS ${MARVO_SYSFONT_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_SYSFONT_CPP})
add_dependencies(marvo_assets marvo_system_font)
