find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(Freetype REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET sdl2 SDL2_image glesv2 openal sndfile)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(pelrook_libraries INTERFACE)
target_include_directories(pelrook_libraries INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(pelrook_libraries INTERFACE
    CLI11::CLI11 CURL::libcurl fmt::fmt Freetype::Freetype glm::glm nlohmann_json::nlohmann_json
    PkgConfig::Media pugixml::pugixml SQLite::SQLite3 ZLIB::ZLIB)
