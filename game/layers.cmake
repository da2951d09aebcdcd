# The game's layers, from the bottom up: one static library each, made of its folder's
# sources (a new .cpp file joins its folder's library by itself) and linking only the layer
# below it, which brings the rest. A new folder gets its place in this list and in the table
# of tests/layers/layers_test.cpp; a folder of headers alone (rooms/ holds pictures) has no
# library.
set(MARVO_GAME_LAYERS script saves graphics input popups rules screens shell)

# The libraries of the game's layers, bottom first (the fuzz build compiles their sources
# again with its instrumentation).
set(MARVO_GAME_LAYER_LIBRARIES "")

# Makes the layers' libraries. `base` is what the lowest layer links (the platform, the
# configuration and the carried data). Each layer gets its link check (the root
# CMakeLists.txt), which stops the build at a call up the layers.
function(marvo_game_layers base)
  set(below ${base})
  set(libraries "")
  foreach(layer ${MARVO_GAME_LAYERS})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/${layer}/*.cpp)
    set(library marvo_${layer})
    add_library(${library} STATIC ${sources})
    target_link_libraries(${library} PUBLIC ${below})
    marvo_link_check(${library} ${below})
    list(APPEND libraries ${library})
    set(below ${library})
  endforeach()
  set(MARVO_GAME_LAYER_LIBRARIES ${libraries} PARENT_SCOPE)
  # The whole game, for the programs, the tools and the tests.
  add_library(marvo_engine INTERFACE)
  target_link_libraries(marvo_engine INTERFACE ${below})
endfunction()
