# The browser build (em++ from Debian's emscripten, configured with emcmake):
#   build-web/dressup.js       the headless game under Node, on the real file system
#   build-web/page/            the page: dressup.js + .wasm + .data (content) and our own HTML
# Same engine, game and services sources as the desktop; engine/platform/web/
# replaces the SDL window, the sound module and the Cairo/libpng raster module.
# Content comes from the desktop build's generated folder (DRESSUP_NATIVE_CONTENT).

set(DRESSUP_NATIVE_CONTENT "${CMAKE_SOURCE_DIR}/build/content" CACHE PATH "generated content of the desktop build")

# nlohmann-json is header-only: a private copy, as /usr/include would bring glibc's headers in.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(COPY /usr/include/nlohmann DESTINATION ${WEB_INCLUDE})
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h
     DESTINATION ${WEB_INCLUDE}/stb)

# dressup_warnings: the same warnings as the desktop's (CMakeLists.txt).
# The browser's libc++ keeps its coroutine types in std::experimental (engine/core/coroutine.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

file(GLOB_RECURSE WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
# Cairo, libpng and SDL code stays on the desktop.
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "engine/platform/sdl/|engine/render/(cairo_|png_file|software_renderer|raster_module_entry)")
# engine/platform/web/page/: the page's window, input, sound and storage, not under Node.
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "engine/platform/web/page/")
file(GLOB WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/page/*.cpp)
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/services/*.cpp)
file(GLOB_RECURSE WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
# app/window_app.cpp: the page's own (with its window) or Node's (without one), below;
# app/main.cpp: the game's programs only (the peer benchmark has its own main).
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX "app/(window_app|main)\\.cpp$")

add_library(web_core OBJECT ${WEB_ENGINE_SOURCES} ${WEB_GAME_SOURCES} ${WEB_APP_SOURCES})
target_include_directories(web_core PUBLIC ${CMAKE_SOURCE_DIR} ${WEB_INCLUDE})
target_link_libraries(web_core PRIVATE dressup_warnings)
target_compile_definitions(web_core PUBLIC DRESSUP_VERSION="${PROJECT_VERSION}")

# Under Node: the folders of this machine, as the desktop program sees them.
add_executable(dressup ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/window_app.cpp)
target_link_libraries(dressup PRIVATE web_core dressup_warnings)
target_compile_definitions(web_core PUBLIC
  DRESSUP_CONTENT_DIRS="${DRESSUP_NATIVE_CONTENT}:${CMAKE_SOURCE_DIR}/content")
# Compiled at once: this emscripten's streaming path takes Node's own fetch for a browser's.
target_link_options(dressup PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(dressup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")

# The page: build-web/page/ holds what a static server serves. The content goes in
# one packed file the page downloads with a progress bar: the generated sprites and
# sounds, the scenes and settings, and the two fonts the text is drawn in.
set(WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_executable(page ${WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/window_app.cpp)
target_link_libraries(page PRIVATE web_core dressup_warnings)
target_compile_definitions(page PRIVATE DRESSUP_HAVE_WINDOW=1)
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency] -sINVOKE_RUN=1
  "SHELL:--preload-file ${DRESSUP_NATIVE_CONTENT}/sprites@/content/gen/sprites"
  "SHELL:--preload-file ${DRESSUP_NATIVE_CONTENT}/sounds@/content/gen/sounds"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/scenes@/content/src/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/templates@/content/src/templates"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/settings.json@/content/src/settings.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/remote_config.json@/content/src/remote_config.json"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_target_properties(page PROPERTIES OUTPUT_NAME dressup SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE_DIR})
# The content is read when linking: a changed sprite or scene links the page again.
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/* ${CMAKE_SOURCE_DIR}/content/templates/*
     ${CMAKE_SOURCE_DIR}/content/*.json)
set_property(TARGET page APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT_FILES} ${DRESSUP_NATIVE_CONTENT}/sprites)
add_custom_command(TARGET page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/dressup-page.js ${WEB_PAGE_DIR}/
  VERBATIM)

# The peer workload (bench/peer/) headless under Node, for the update-time ratio
# against the desktop build (bench/README.md, "The browser version").
file(GLOB WEB_PEER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/peer/src/*.cpp)
add_executable(dressup_peer EXCLUDE_FROM_ALL ${WEB_PEER_SOURCES})
target_link_libraries(dressup_peer PRIVATE web_core dressup_warnings)
target_compile_definitions(dressup_peer PRIVATE DRESSUP_PEER_CONTENT_DIR="${CMAKE_SOURCE_DIR}/bench/peer/content")
target_link_options(dressup_peer PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(dressup_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
