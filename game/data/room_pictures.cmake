# The room pictures: game/rooms/001.svg, 002.svg ... (the shared parts in game/rooms/parts/)
# rendered at their real size by rsvg-convert, snapped to the rooms' palette by roomc and
# packed into MARVODAT.FIL beside the game in the ready-to-play folder. Each picture is
# rendered again only when its source, a part or the palette changes. The packer is given
# exactly the pictures drawn from today's sources: the PNG of a deleted SVG may linger in
# rooms/indexed/, but it is not packed.
find_program(MARVO_RSVG_CONVERT rsvg-convert)
if(NOT MARVO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the room pictures are rendered with it "
                      "(Debian package librsvg2-bin; scripts/install-deps.sh installs it)")
endif()

set(MARVO_ROOMS ${CMAKE_SOURCE_DIR}/game/rooms)
set(MARVO_ROOMS_OUT ${CMAKE_BINARY_DIR}/rooms)
file(GLOB MARVO_ROOM_SOURCES CONFIGURE_DEPENDS ${MARVO_ROOMS}/[0-9][0-9][0-9].svg)
file(GLOB MARVO_ROOM_PARTS CONFIGURE_DEPENDS ${MARVO_ROOMS}/parts/*.svg)
file(MAKE_DIRECTORY ${MARVO_ROOMS_OUT}/rendered ${MARVO_ROOMS_OUT}/indexed)

set(MARVO_ROOM_PNGS)
foreach(svg ${MARVO_ROOM_SOURCES})
  get_filename_component(n ${svg} NAME_WE)
  set(rendered ${MARVO_ROOMS_OUT}/rendered/${n}.png)
  set(indexed ${MARVO_ROOMS_OUT}/indexed/${n}.png)
  add_custom_command(OUTPUT ${indexed}
    COMMAND ${MARVO_RSVG_CONVERT} --width 138 --height 78 --output ${rendered} ${svg}
    COMMAND marvo-roomc ${MARVO_ROOMS}/palette.txt ${rendered} ${indexed}
    DEPENDS ${svg} ${MARVO_ROOM_PARTS} ${MARVO_ROOMS}/palette.txt marvo-roomc
    WORKING_DIRECTORY ${MARVO_ROOMS}
    COMMENT "Drawing room picture ${n}"
    VERBATIM)
  list(APPEND MARVO_ROOM_PNGS ${indexed})
endforeach()

if(MARVO_ROOM_PNGS)
  add_custom_command(OUTPUT ${MARVO_DIST}/MARVODAT.FIL
    COMMAND marvo-packc ${MARVO_DIST}/MARVODAT.FIL ${MARVO_ROOM_PNGS}
    DEPENDS marvo-packc ${MARVO_ROOM_PNGS}
    COMMENT "Packing the room pictures into MARVODAT.FIL"
    VERBATIM)
  add_custom_target(marvo_room_pictures ALL DEPENDS ${MARVO_DIST}/MARVODAT.FIL)
endif()

# `room_sheets`: the contact sheets of the whole set in docs/, in colour and in the mono
# monitor's grey, for authors to review (built on request, then committed).
if(MARVO_ROOM_PNGS)
  add_custom_target(room_sheets
    COMMAND marvolex-tool pics sheet ${MARVO_DIST}/MARVODAT.FIL -o ${CMAKE_SOURCE_DIR}/docs/rooms.png
    COMMAND marvolex-tool pics sheet ${MARVO_DIST}/MARVODAT.FIL -o ${CMAKE_SOURCE_DIR}/docs/rooms-mono.png --mono
    DEPENDS ${MARVO_DIST}/MARVODAT.FIL
    COMMENT "Writing docs/rooms.png and docs/rooms-mono.png"
    VERBATIM)
endif()
