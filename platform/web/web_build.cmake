# The web build: the game for a browser page, compiled by emscripten (configure with emcmake,
# scripts/build-web.sh does it all). It is the second stage of a two-stage build: the
# generators run in the native build, whose generated sources (script, fonts, pictures,
# animation) and data files (VGA256.BGI, MARVODAT.FIL) this build takes as they are. It writes
# the page's folder, MARVO_WEB_OUT (build/web/ by default): index.html, page.js, style.css,
# marvolex.js, marvolex.wasm and marvolex.data.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MARVO_WEB needs emscripten: configure with emcmake cmake (scripts/build-web.sh)")
endif()

set(MARVO_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build whose generated data the web build uses")
set(MARVO_WEB_OUT ${MARVO_NATIVE_BUILD}/web CACHE PATH "Where the web page's folder is written")
set(gen ${MARVO_NATIVE_BUILD}/generated)
foreach(f ${gen}/script_data.cpp ${MARVO_NATIVE_BUILD}/dist/VGA256.BGI ${MARVO_NATIVE_BUILD}/dist/MARVODAT.FIL)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: build the native build in ${MARVO_NATIVE_BUILD} first "
                        "(or point MARVO_NATIVE_BUILD at one)")
  endif()
endforeach()

# The game throws to end itself (a closed page, a run-time error); emscripten's own exceptions
# work with Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The libraries are the native build's own, from the same CMake files (the same sources,
# definitions and include folders, and the same link checks); they leave out under MARVO_WEB
# what the page has no use for (PNG screenshots, the headless and desktop machines, the
# generators) and add the web machine.
add_subdirectory(${CMAKE_SOURCE_DIR}/platform ${CMAKE_BINARY_DIR}/platform)
add_subdirectory(${CMAKE_SOURCE_DIR}/shared ${CMAKE_BINARY_DIR}/shared)
add_subdirectory(${CMAKE_SOURCE_DIR}/game ${CMAKE_BINARY_DIR}/game)

# The carried data as the native build generated it; the script alone for the game program.
file(GLOB web_generated_sources ${gen}/*.cpp)
list(REMOVE_ITEM web_generated_sources ${gen}/script_data.cpp)
add_library(marvo_assets STATIC ${CMAKE_SOURCE_DIR}/game/data/assets.cpp ${web_generated_sources})
target_include_directories(marvo_assets PUBLIC ${CMAKE_SOURCE_DIR})
add_library(marvo_script_data STATIC ${gen}/script_data.cpp)
target_include_directories(marvo_script_data PUBLIC ${CMAKE_SOURCE_DIR})

set(web_src ${CMAKE_SOURCE_DIR}/programs/web)
add_executable(marvolex ${web_src}/main.cpp ${CMAKE_SOURCE_DIR}/programs/headless/transcript_file.cpp)
target_link_libraries(marvolex PRIVATE marvo_engine marvo_script_data marvo_web)
set_target_properties(marvolex PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MARVO_WEB_OUT} SUFFIX ".js")
set(web_js ${CMAKE_SOURCE_DIR}/platform/web/web_machine.js)
target_link_options(marvolex PRIVATE
  --js-library ${web_js}
  -lidbfs.js
  # A wait hands the thread back to the browser; the program's stack is put aside meanwhile.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_IMPORTS=['marvo_web_wait']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=131072"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_malloc','_free','_marvo_web_save_intact','_marvo_web_text_utf8']"
  "SHELL:--preload-file ${MARVO_NATIVE_BUILD}/dist/VGA256.BGI@/data/VGA256.BGI"
  "SHELL:--preload-file ${MARVO_NATIVE_BUILD}/dist/MARVODAT.FIL@/data/MARVODAT.FIL")
set_property(TARGET marvolex APPEND PROPERTY LINK_DEPENDS ${web_js}
  ${MARVO_NATIVE_BUILD}/dist/VGA256.BGI ${MARVO_NATIVE_BUILD}/dist/MARVODAT.FIL)

# The page itself, copied as it is.
set(web_page_files)
foreach(f index.html page.js style.css)
  add_custom_command(OUTPUT ${MARVO_WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/${f} ${MARVO_WEB_OUT}/${f}
    DEPENDS ${web_src}/${f}
    VERBATIM)
  list(APPEND web_page_files ${MARVO_WEB_OUT}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${web_page_files})
