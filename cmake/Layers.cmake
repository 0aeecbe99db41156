# Warnings are errors on our own code only. Definition structs are filled by designated
# initialisers that leave defaulted members out, which -Wextra would flag. GCC 12 at -O3 reports
# overlapping copies inside libstdc++'s own string code (GCC bug 105329), and out-of-bounds vector
# members behind a row's member pointers that no path reaches, so -Wrestrict and -Warray-bounds are off there.
function(quorbit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict;-Wno-array-bounds>")
endfunction()

# The floors under src/, bottom to top. A floor includes only its own folder and the floors before it;
# floors joined by "+" share a step: they may include each other one way, never both ways. Each floor is
# an object library built from every source under its folder and linked to the floor before it, so
# registration tables (boot steps, component types) that nothing references reach every executable.
# tools/layer_check reads the same list; apps, tests and bench sit above them all.
set(QUORBIT_FLOORS
  engine platform framework core
  persistence+online+store services progression
  world presentation projectiles actors stage modes
  tutorial ui devtools root)

# Third-party libraries a floor's own code uses; the floors above reach them through it.
set(QUORBIT_FLOOR_DEPS_engine Threads::Threads nlohmann_json::nlohmann_json ICU::uc ICU::i18n)
set(QUORBIT_FLOOR_DEPS_platform CURL::libcurl OpenSSL::Crypto SQLite::SQLite3 PkgConfig::LIBZIP PkgConfig::HTTPLIB)

function(quorbit_floor floor below)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${floor}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  add_library(${floor} OBJECT ${sources})
  target_include_directories(${floor} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${floor} PUBLIC ${below} ${QUORBIT_FLOOR_DEPS_${floor}})
  quorbit_warnings(${floor})
endfunction()

# Every floor's library, each linking the whole step below it.
function(quorbit_floors)
  set(below)
  set(all)
  foreach(step IN LISTS QUORBIT_FLOORS)
    string(REPLACE "+" ";" floors "${step}")
    foreach(floor IN LISTS floors)
      quorbit_floor(${floor} "${below}")
    endforeach()
    set(below ${floors})
    list(APPEND all ${floors})
  endforeach()
  set(QUORBIT_FLOOR_TARGETS ${all} PARENT_SCOPE)
endfunction()

function(quorbit_link_layers target)
  string(REPLACE "+" ";" floors "${QUORBIT_FLOORS}")
  target_link_libraries(${target} PRIVATE ${floors})
endfunction()
