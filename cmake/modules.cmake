# The shared modules next to the programs (engine/platform/module_loader.h):
# libdressup_raster.so (Cairo, libpng), libdressup_window.so (SDL's window) and
# libdressup_sound.so (SDL_mixer).
# Their code calls back into the engine inside the program, so each program that
# loads them exports exactly the symbols they import (module_imports.list), not
# its whole symbol table: a smaller dynamic table to map and search at start-up.

set(DRESSUP_MODULE_IMPORTS ${CMAKE_BINARY_DIR}/module_imports.list)
set_property(GLOBAL PROPERTY DRESSUP_MODULES "")

# What only the modules link: Cairo, libpng, SDL, and our code on them.
set(DRESSUP_MODULE_INCLUDE "#include [<\"](cairo|png|SDL)[^/]*\\.h|#include \"engine/(render/(cairo_|png_file|software_renderer)|platform/sdl/)")

# Moves every source of engine/render/ that includes Cairo, libpng or our code on
# them from the list ENGINE_VAR to the list RASTER_VAR (the raster module).
function(dressup_take_raster_sources engine_var raster_var)
  set(engine ${${engine_var}})
  set(raster ${${raster_var}})
  foreach(src ${engine})
    if(src MATCHES "/engine/render/[^/]*\\.cpp$")
      file(STRINGS ${src} hits REGEX "${DRESSUP_MODULE_INCLUDE}")
      if(hits)
        list(APPEND raster ${src})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES raster)
  list(REMOVE_ITEM engine ${raster})
  set(${engine_var} ${engine} PARENT_SCOPE)
  set(${raster_var} ${raster} PARENT_SCOPE)
endfunction()

# No other source of the engine proper may include what only the modules link.
function(dressup_check_no_module_includes sources)
  foreach(src ${sources})
    file(STRINGS ${src} hits REGEX "${DRESSUP_MODULE_INCLUDE}")
    if(hits)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      message(FATAL_ERROR "${rel} includes code of a loaded module (${hits}): move it to engine/render/ or "
                          "engine/platform/sdl/, or reach that code through engine/platform/raster_module.h, "
                          "window_module.h or sound_module.h")
    endif()
  endforeach()
endfunction()

# dressup_add_module(NAME OBJECT_LIBRARY): libNAME.so in bin/, beside the programs.
function(dressup_add_module name objects)
  add_library(${name} SHARED)
  # Only the module's own objects and libraries: the sanitizer defaults belong to the program.
  set_property(TARGET ${name} PROPERTY LINK_LIBRARIES ${objects})
  # Only the libraries the module calls are loaded with it (pkg-config lists more).
  target_link_options(${name} PRIVATE "LINKER:--as-needed")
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
