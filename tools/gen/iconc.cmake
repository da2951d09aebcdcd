# iconc: the window's icon from the rendered icon picture (game/data/icon.cmake).
add_executable(marvo-iconc ${CMAKE_CURRENT_LIST_DIR}/iconc.cpp)
target_link_libraries(marvo-iconc PRIVATE PNG::PNG)
