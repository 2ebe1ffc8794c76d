# Adds a target made of every source file under the folders, less those that the platform being built has in another
# form (pelrook_other_forms, regular expressions). These are object libraries because components register themselves,
# and a static library would drop those that only templates name.
function(pelrook_add_objects target)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    # A library preloaded into a program is built on its own.
    list(FILTER sources EXCLUDE REGEX "/preload/")
    foreach(form IN LISTS pelrook_other_forms)
        list(FILTER sources EXCLUDE REGEX "${form}")
    endforeach()
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PUBLIC pelrook_libraries)
endfunction()

function(pelrook_use_common_header target)
    target_precompile_headers(${target} REUSE_FROM pelrook_engine)
endfunction()

# The engine and the game, which every build of the game is made of.
function(pelrook_add_engine_and_game)
    pelrook_add_objects(pelrook_engine src/engine)
    target_precompile_headers(pelrook_engine PRIVATE
        <algorithm> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <string> <unordered_map>
        <vector> <fmt/core.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)
    set_source_files_properties(src/engine/platform/Device.cpp PROPERTIES
        COMPILE_DEFINITIONS PELROOK_VERSION="${PROJECT_VERSION}" SKIP_PRECOMPILE_HEADERS ON)
    pelrook_add_objects(pelrook_game src/common src/app src/data src/player src/board src/characters src/effects src/battle
        src/services src/ui)
    pelrook_use_common_header(pelrook_game)
endfunction()
