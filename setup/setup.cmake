# The setup program: a full-screen terminal program on ncursesw.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)

add_library(marvo_setup STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/text_screen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/setup_screen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/key_loop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/terminal.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/terminal_check.cpp)
target_include_directories(marvo_setup PRIVATE ${CURSES_INCLUDE_DIRS})
target_compile_options(marvo_setup PRIVATE ${CURSES_CFLAGS})
target_link_libraries(marvo_setup PUBLIC marvo_config marvo_platform ${CURSES_LIBRARIES})

add_executable(setup ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(setup PRIVATE marvo_setup)
set_target_properties(setup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MARVO_DIST})
