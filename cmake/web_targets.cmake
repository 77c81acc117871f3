# From the desktop build: the browser version in build-web/ (scripts/build-web.sh)
# and its tests, when Debian's emscripten and Node are installed. Sanitizer and
# fuzz builds leave it out: it is the same code, built once is enough.
option(DRESSUP_WEB "Build the browser version too (when emscripten is installed)" ON)
find_program(DRESSUP_EMCMAKE emcmake)
find_program(DRESSUP_NODE node)
if(NOT (DRESSUP_WEB AND DRESSUP_EMCMAKE AND DRESSUP_NODE) OR DRESSUP_SANITIZE OR DRESSUP_FUZZ)
  return()
endif()
set(DRESSUP_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web)
add_custom_target(web ALL
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-web.sh ${CMAKE_BINARY_DIR} ${DRESSUP_WEB_DIR}
  COMMENT "Browser version (build-web/)"
  USES_TERMINAL VERBATIM)
foreach(gen art_assets sound_assets)
  if(TARGET ${gen})
    add_dependencies(web ${gen})
  endif()
endforeach()
