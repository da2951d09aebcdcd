# The built-in pictures of the play screen: text art in game/data/pictures/ turned into
# image blocks by picc. The sizes and the colour indices each picture may use are fixed
# here; picc stops the build when the art does not keep to them.
# The dialog pictures carry their words in the message font, which picc draws from the
# font's own text art.
add_executable(marvo-picc ${CMAKE_CURRENT_LIST_DIR}/picc.cpp ${CMAKE_SOURCE_DIR}/platform/kamenicky.cpp)
target_include_directories(marvo-picc PRIVATE ${CMAKE_SOURCE_DIR})

set(MARVO_PICTURE_ART ${CMAKE_SOURCE_DIR}/game/data/pictures)
set(MARVO_PICTURES_CPP ${CMAKE_BINARY_DIR}/generated/pictures.cpp)
add_custom_command(OUTPUT ${MARVO_PICTURES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-picc --font ${CMAKE_SOURCE_DIR}/game/data/fonts/message.txt ${MARVO_PICTURES_CPP}
    action_bar_image   ${MARVO_PICTURE_ART}/action_bar.pic   139x67 0,238-251
    scroll_bar_image   ${MARVO_PICTURE_ART}/scroll_bar.pic   13x51  0,240-243,245,248
    scroll_thumb_image ${MARVO_PICTURE_ART}/scroll_thumb.pic 9x9    241-243
    end_game_dialog_image ${MARVO_PICTURE_ART}/end_game_dialog.pic 184x45 0,8,23,238,244,245,249
    quit_dialog_image  ${MARVO_PICTURE_ART}/quit_dialog.pic  165x76 0,241,242,244,245,247,248,249,251
  DEPENDS marvo-picc ${CMAKE_SOURCE_DIR}/game/data/fonts/message.txt
    ${MARVO_PICTURE_ART}/action_bar.pic
    ${MARVO_PICTURE_ART}/scroll_bar.pic
    ${MARVO_PICTURE_ART}/scroll_thumb.pic
    ${MARVO_PICTURE_ART}/end_game_dialog.pic
    ${MARVO_PICTURE_ART}/quit_dialog.pic
  COMMENT "Building the action bar, scroll bar and dialog pictures from their text art")
add_custom_target(marvo_pictures DEPENDS ${MARVO_PICTURES_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_PICTURES_CPP})
add_dependencies(marvo_assets marvo_pictures)
