# cmake -DNM=nm -DOUT=FILE -DMODULES="a.so;b.so" -P module_imports.cmake
# Writes a linker dynamic list of the symbols the modules leave undefined. Those
# with a version (libc's, libstdc++'s) come from system libraries and are left out;
# names the program does not define are ignored by the linker.
set(symbols "")
foreach(module ${MODULES})
  execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${module}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${module}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line ${lines})
    string(REGEX MATCH "^[^ @]+ [Uw]" hit "${line}")
    if(hit)
      string(REGEX REPLACE " [Uw]$" "" name "${hit}")
      list(APPEND symbols "${name}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)
set(text "{\n")
foreach(s ${symbols})
  string(APPEND text "  \"${s}\";\n")
endforeach()
string(APPEND text "};\n")
# Rewritten only when it changes, so the programs relink only then.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
