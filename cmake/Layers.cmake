# Warnings are errors on our own code only. Definition structs are filled by designated
# initialisers that leave defaulted members out, which -Wextra would flag. GCC 12 at -O3 reports
# overlapping copies inside libstdc++'s own string code (GCC bug 105329), and out-of-bounds vector
# members behind a row's member pointers that no path reaches, so -Wrestrict and -Warray-bounds are off there.
function(quorbit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict;-Wno-array-bounds>")
endfunction()

# One object library per layer, built from every source under its folders. Registration
# tables (boot steps, component types) live in translation units nothing references;
# object libraries hand every one of them to the executables.
function(quorbit_layer target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  quorbit_warnings(${target})
endfunction()

# The game's subsystem folders under src/: one layer between core and the composition root. The
# include check reads the same list.
set(QUORBIT_SUBSYSTEMS
  field projectiles actors progression modes ui persistence store online services tutorial devtools)

function(quorbit_link_layers target)
  target_link_libraries(${target} PRIVATE engine platform framework core subsystems root)
endfunction()
