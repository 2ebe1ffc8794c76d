# The game for the browser, as WebAssembly: the same sources, scenes and assets, with the platform's browser forms
# under src/engine/platform/web/ in place of the desktop's. tools/web/prepare builds the libraries into the prefix.
set(web_prefix ${CMAKE_SOURCE_DIR}/build/web-deps/prefix)

add_library(pelrook_libraries INTERFACE)
target_include_directories(pelrook_libraries INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pelrook_libraries SYSTEM INTERFACE
    ${web_prefix}/include ${web_prefix}/include/SDL2 ${web_prefix}/include/freetype2)
foreach(library SDL2_image SDL2 freetype sndfile FLAC vorbisenc vorbis ogg opus fmt pugixml sqlite3 z)
    target_link_libraries(pelrook_libraries INTERFACE ${web_prefix}/lib/lib${library}.a)
endforeach()
target_link_libraries(pelrook_libraries INTERFACE -lopenal)

# Exceptions are WebAssembly's own, which cost nothing until one is thrown. The library holds std::jthread back as
# experimental.
add_compile_options(-fwasm-exceptions -fexperimental-library)
# Clang warns of these where g++ does not; the desktop's build holds the code to g++'s warnings.
add_compile_options(-Wno-unused-lambda-capture -Wno-inconsistent-missing-override -Wno-mismatched-tags
    -Wno-potentially-evaluated-expression)
# The compiler writes exceptions, and the libraries' setjmp, in the proposal's first form, whose try and catch the
# engines have deprecated; the linker turns the whole module, libraries included, into its final form (try_table and
# exnref), which Chromium 137, Firefox 131 and Safari 18.4 run.
add_link_options(-fwasm-exceptions -sWASM_EXNREF=1)

# The files that a browser has in another form.
set(pelrook_other_forms "/src/engine/MainLoop\\.cpp$" "/src/engine/platform/Http\\.cpp$"
    "/src/engine/platform/Sanitizers\\.cpp$")
include(${CMAKE_SOURCE_DIR}/cmake/Objects.cmake)
pelrook_add_engine_and_game()

# The compact set of the baked assets, which the release build makes from the desktop's.
cmake_path(GET CMAKE_BINARY_DIR PARENT_PATH build_root)
set(asset_dir ${build_root}/assets-web)

add_executable(pelrook src/Main.cpp)
set_target_properties(pelrook PROPERTIES SUFFIX .js)
target_link_libraries(pelrook PRIVATE pelrook_engine pelrook_game)
set(page_link_options
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=2MB -sFETCH=1
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1)
# The renderer uses only what WebGL 2 has of itself: enabling every extension that the browser offers, as the
# context is made, took tens of milliseconds of the start on a phone.
list(APPEND page_link_options -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
target_link_options(pelrook PRIVATE ${page_link_options}
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency,callMain)

# The assets, each file under a name made from its contents, and their list, in the order in which the page fetches
# them: the first screen's, the first fight's, the rest. The baker's ledger changes with any file's contents, where the
# index changes only with the files' names.
set(asset_files ${CMAKE_BINARY_DIR}/files)
add_custom_command(OUTPUT ${asset_files}/assets.json
    COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/pack.js ${asset_dir} ${build_root}/assets-web-wanted.json ${asset_files}
    DEPENDS ${asset_dir}/.ledger.json ${asset_dir}/index.json ${build_root}/assets-web-wanted.json
        ${CMAKE_SOURCE_DIR}/tools/web/pack.js
    COMMENT "Naming the assets by their contents, in the order in which the game wants them"
    VERBATIM)

# The driver, which the page loads in place of the game when its address has ?drive: the same game with the driver's
# commands, which play on at each of the page's animation frames. It has the page's assets, and the scripts' folder
# beside the build's folder, from which their options name their files.
set(drive_sources Aim Apart Autoplayer BasicCommands BenchFigures BenchPlay Crowd Driver GalleryProfiles GameCommands
    HomeCommand Piece RuleNotes Script Sight Verb page/OnFrames page/PageBench page/PageDrive page/SheetServer)
list(TRANSFORM drive_sources PREPEND ${CMAKE_SOURCE_DIR}/tools/drive/)
list(TRANSFORM drive_sources APPEND .cpp)
add_executable(pelrook-drive ${drive_sources})
set_target_properties(pelrook-drive PROPERTIES SUFFIX .js)
target_include_directories(pelrook-drive PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(pelrook-drive PRIVATE pelrook_engine pelrook_game)
target_link_options(pelrook-drive PRIVATE ${page_link_options} -sEXPORTED_FUNCTIONS=_PelrookDriveRun,_PelrookDriveBench
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall --no-entry
    "--preload-file=${CMAKE_SOURCE_DIR}/tests/play@/pelrook/tests/play")

# The page around the game, and its service worker, which is sealed to the files of this build. The page itself names
# the build's code, so it is written with the worker.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(copied_files ${page_files})
list(REMOVE_ITEM copied_files ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/index.html)
foreach(file IN LISTS copied_files)
    cmake_path(GET file FILENAME name)
    configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_BINARY_DIR}/icon.png ${CMAKE_BINARY_DIR}/index.html
    COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/seal.js ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/web/sw.js ${asset_dir}
        ${asset_files}
    DEPENDS pelrook ${page_files} ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/tools/web/seal.js
        ${asset_files}/assets.json
    COMMENT "Sealing the page's files into its service worker and its site"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
