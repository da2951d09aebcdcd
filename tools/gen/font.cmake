# The message font: text art in game/data/fonts/ turned into the glyph table by fontc.
# fontc checks every glyph's width against the width table and fails the build on a mismatch.
add_executable(marvo-fontc ${CMAKE_CURRENT_LIST_DIR}/fontc.cpp)
target_include_directories(marvo-fontc PRIVATE ${CMAKE_SOURCE_DIR})

set(MARVO_FONT_ART ${CMAKE_SOURCE_DIR}/game/data/fonts/message.txt)
set(MARVO_FONT_CPP ${CMAKE_BINARY_DIR}/generated/message_font.cpp)
add_custom_command(OUTPUT ${MARVO_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-fontc ${MARVO_FONT_ART} ${MARVO_FONT_CPP}
  DEPENDS marvo-fontc ${MARVO_FONT_ART}
  COMMENT "Building the message font from its text art")
add_custom_target(marvo_message_font DEPENDS ${MARVO_FONT_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_FONT_CPP})
add_dependencies(marvo_assets marvo_message_font)
