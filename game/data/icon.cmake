# The game's icon: game/data/icon/marvolex.svg, drawn like the rooms, rendered by rsvg-convert
# into the sizes of the desktop's icon theme (installed under share/icons/hicolor) and, at
# 64 x 64, into the pixels of the window's icon that the game program carries.
find_program(MARVO_RSVG_CONVERT rsvg-convert REQUIRED)
# The install takes the whole folder (packaging/CMakeLists.txt).
set(MARVO_ICON_SVG ${CMAKE_SOURCE_DIR}/game/data/icon/marvolex.svg)
set(MARVO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MARVO_ICONS_OUT ${CMAKE_BINARY_DIR}/icons)

set(MARVO_ICON_PNGS)
foreach(size ${MARVO_ICON_SIZES})
  set(png ${MARVO_ICONS_OUT}/${size}x${size}/apps/marvolex.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARVO_ICONS_OUT}/${size}x${size}/apps
    COMMAND ${MARVO_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${MARVO_ICON_SVG}
    DEPENDS ${MARVO_ICON_SVG}
    COMMENT "Drawing the icon at ${size} x ${size}"
    VERBATIM)
  list(APPEND MARVO_ICON_PNGS ${png})
endforeach()
add_custom_target(marvo_icons ALL DEPENDS ${MARVO_ICON_PNGS})

set(MARVO_WINDOW_ICON_CPP ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
add_custom_command(OUTPUT ${MARVO_WINDOW_ICON_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-iconc ${MARVO_ICONS_OUT}/64x64/apps/marvolex.png ${MARVO_WINDOW_ICON_CPP}
  DEPENDS ${MARVO_ICONS_OUT}/64x64/apps/marvolex.png marvo-iconc
  COMMENT "Writing the window's icon"
  VERBATIM)
target_sources(marvo_assets PRIVATE ${MARVO_WINDOW_ICON_CPP})
