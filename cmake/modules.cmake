# The shared modules next to the programs (engine/platform/module_loader.h):
# libdressup_raster.so (Cairo, libpng) and libdressup_window.so (SDL, sound).
# Their code calls back into the engine inside the program, so each program that
# loads them exports exactly the symbols they import (module_imports.list), not
# its whole symbol table: a smaller dynamic table to map and search at start-up.

set(DRESSUP_MODULE_IMPORTS ${CMAKE_BINARY_DIR}/module_imports.list)
set_property(GLOBAL PROPERTY DRESSUP_MODULES "")

# No source of the engine proper may include what only the modules link.
function(dressup_check_no_module_includes sources)
  foreach(src ${sources})
    file(STRINGS ${src} hits REGEX "#include [<\"](cairo|png|SDL)[^/]*\\.h|#include \"engine/(render/(cairo_|png_file|software_renderer)|platform/sdl/)")
    if(hits)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      message(FATAL_ERROR "${rel} includes code of a loaded module (${hits}): put it in RASTER_SOURCES or "
                          "engine/platform/sdl/, or reach it through engine/platform/raster_module.h or window_module.h")
    endif()
  endforeach()
endfunction()

# dressup_add_module(NAME OBJECT_LIBRARY): libNAME.so in bin/, beside the programs.
function(dressup_add_module name objects)
  add_library(${name} SHARED)
  # Only the module's own objects and libraries: the sanitizer defaults belong to the program.
  set_property(TARGET ${name} PROPERTY LINK_LIBRARIES ${objects})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                        BUILD_RPATH_USE_ORIGIN ON BUILD_RPATH "\$ORIGIN")
  set_property(GLOBAL APPEND PROPERTY DRESSUP_MODULES ${name})
endfunction()

# The import list of every module defined so far; call after the last module.
function(dressup_module_imports)
  get_property(modules GLOBAL PROPERTY DRESSUP_MODULES)
  set(files "")
  foreach(m ${modules})
    list(APPEND files $<TARGET_FILE:${m}>)
  endforeach()
  add_custom_command(OUTPUT ${DRESSUP_MODULE_IMPORTS}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOUT=${DRESSUP_MODULE_IMPORTS} "-DMODULES=${files}"
            -P ${CMAKE_SOURCE_DIR}/cmake/module_imports.cmake
    DEPENDS ${modules} ${CMAKE_SOURCE_DIR}/cmake/module_imports.cmake
    COMMENT "Symbols the modules import from the programs"
    VERBATIM)
  add_custom_target(dressup_module_imports DEPENDS ${DRESSUP_MODULE_IMPORTS})
endfunction()

# A program that loads the modules: built with them, exporting what they import.
function(dressup_uses_modules program)
  get_property(modules GLOBAL PROPERTY DRESSUP_MODULES)
  add_dependencies(${program} dressup_module_imports ${modules})
  target_link_options(${program} PRIVATE "LINKER:--dynamic-list=${DRESSUP_MODULE_IMPORTS}")
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${DRESSUP_MODULE_IMPORTS})
  if(TARGET dressup_window)
    target_compile_definitions(${program} PRIVATE DRESSUP_HAVE_WINDOW=1)
  endif()
endfunction()
