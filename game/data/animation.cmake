# The logo animation. Until its generator is in place the program carries no animation,
# and the start-up's player, finding no FLI magic, shows nothing.
set(MARVO_ANIMATION_CPP ${CMAKE_BINARY_DIR}/generated/logo_animation.cpp)
file(WRITE ${MARVO_ANIMATION_CPP}.in
  "#include \"game/data/animation.h\"\n"
  "namespace marvo::assets {\n"
  "std::span<const std::uint8_t> logo_animation() { return {}; }\n"
  "}  // namespace marvo::assets\n")
configure_file(${MARVO_ANIMATION_CPP}.in ${MARVO_ANIMATION_CPP} COPYONLY)
target_sources(marvo_assets PRIVATE ${MARVO_ANIMATION_CPP})
