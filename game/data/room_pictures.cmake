# The room pictures: game/rooms/001.png, 002.png ... packed into MARVODAT.FIL beside the
# game in the ready-to-play folder. Nothing to do while the folder holds no pictures.
file(GLOB MARVO_ROOM_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/rooms/*.png)
if(MARVO_ROOM_PICTURES)
  add_custom_command(OUTPUT ${MARVO_DIST}/MARVODAT.FIL
    COMMAND marvolex-tool pics pack ${CMAKE_SOURCE_DIR}/game/rooms -o ${MARVO_DIST}/MARVODAT.FIL
    DEPENDS marvolex-tool ${MARVO_ROOM_PICTURES}
    COMMENT "Packing the room pictures into MARVODAT.FIL")
  add_custom_target(marvo_room_pictures ALL DEPENDS ${MARVO_DIST}/MARVODAT.FIL)
endif()
