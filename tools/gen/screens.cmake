# The main menu and the intro: screensc draws the menu picture and the story background
# and turns the intro font's text art into its glyph table; picc makes the menu's arrow.
add_executable(marvo-screensc
  ${CMAKE_CURRENT_LIST_DIR}/screens/screensc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens/art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens/menu_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens/story_art.cpp
  ${CMAKE_SOURCE_DIR}/platform/kamenicky.cpp)
target_include_directories(marvo-screensc PRIVATE ${CMAKE_SOURCE_DIR})

set(MARVO_SCREENS_CPP ${CMAKE_BINARY_DIR}/generated/screens.cpp)
set(MARVO_INTRO_FONT_ART ${CMAKE_SOURCE_DIR}/game/data/fonts/intro.txt)
add_custom_command(OUTPUT ${MARVO_SCREENS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-screensc ${MARVO_SCREENS_CPP} ${MARVO_INTRO_FONT_ART} ${CMAKE_SOURCE_DIR}/game/data/fonts/message.txt
  DEPENDS marvo-screensc ${MARVO_INTRO_FONT_ART} ${CMAKE_SOURCE_DIR}/game/data/fonts/message.txt
  COMMENT "Drawing the menu and intro pictures and building the intro font")

set(MARVO_MENU_ARROW_CPP ${CMAKE_BINARY_DIR}/generated/menu_arrow.cpp)
add_custom_command(OUTPUT ${MARVO_MENU_ARROW_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-picc ${MARVO_MENU_ARROW_CPP}
    menu_arrow_image ${CMAKE_SOURCE_DIR}/game/data/pictures/menu_arrow.pic 20x18 0,104-111
  DEPENDS marvo-picc ${CMAKE_SOURCE_DIR}/game/data/pictures/menu_arrow.pic
  COMMENT "Building the menu arrow from its text art")

add_custom_target(marvo_screens_data DEPENDS ${MARVO_SCREENS_CPP} ${MARVO_MENU_ARROW_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_SCREENS_CPP} ${MARVO_MENU_ARROW_CPP})
add_dependencies(marvo_assets marvo_screens_data)
