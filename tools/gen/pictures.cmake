# The built-in pictures of the play screen: text art in game/data/pictures/ turned into
# image blocks by picc. The sizes and the colour indices each picture may use are fixed
# here; picc stops the build when the art does not keep to them.
add_executable(marvo-picc ${CMAKE_CURRENT_LIST_DIR}/picc.cpp)

set(MARVO_PICTURE_ART ${CMAKE_SOURCE_DIR}/game/data/pictures)
set(MARVO_PICTURES_CPP ${CMAKE_BINARY_DIR}/generated/pictures.cpp)
add_custom_command(OUTPUT ${MARVO_PICTURES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-picc ${MARVO_PICTURES_CPP}
    action_bar_image   ${MARVO_PICTURE_ART}/action_bar.pic   139x67 0,238-251
    scroll_bar_image   ${MARVO_PICTURE_ART}/scroll_bar.pic   13x51  0,240-243,245,248
    scroll_thumb_image ${MARVO_PICTURE_ART}/scroll_thumb.pic 9x9    241-243
  DEPENDS marvo-picc
    ${MARVO_PICTURE_ART}/action_bar.pic
    ${MARVO_PICTURE_ART}/scroll_bar.pic
    ${MARVO_PICTURE_ART}/scroll_thumb.pic
  COMMENT "Building the action bar and scroll bar pictures from their text art")
add_custom_target(marvo_pictures DEPENDS ${MARVO_PICTURES_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_PICTURES_CPP})
add_dependencies(marvo_assets marvo_pictures)
