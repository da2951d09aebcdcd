# The logo animation: logogen draws its frames and writes them with the tools' FLI writer,
# both as build/generated/logo.fli (for the tests and for looking at) and as the source the
# game program carries.
add_executable(marvo-logogen ${CMAKE_CURRENT_LIST_DIR}/logogen.cpp)
target_link_libraries(marvo-logogen PRIVATE marvo_fli)

set(MARVO_LOGO_FLI ${CMAKE_BINARY_DIR}/generated/logo.fli)
set(MARVO_LOGO_CPP ${CMAKE_BINARY_DIR}/generated/logo_animation.cpp)
add_custom_command(OUTPUT ${MARVO_LOGO_FLI} ${MARVO_LOGO_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND marvo-logogen ${MARVO_LOGO_FLI} ${MARVO_LOGO_CPP}
  DEPENDS marvo-logogen
  COMMENT "Drawing and encoding the logo animation")
add_custom_target(marvo_logo_animation DEPENDS ${MARVO_LOGO_CPP})
target_sources(marvo_assets PRIVATE ${MARVO_LOGO_CPP})
add_dependencies(marvo_assets marvo_logo_animation)
