# roomc: snaps a rendered room picture to the rooms' palette (game/data/room_pictures.cmake).
add_executable(marvo-roomc ${CMAKE_CURRENT_LIST_DIR}/roomc.cpp)
target_link_libraries(marvo-roomc PRIVATE PNG::PNG)
