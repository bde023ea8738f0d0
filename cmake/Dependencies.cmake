# Third-party libraries, each the standard one for its job (see docs/dependencies.md).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(Bullet::Bullet ALIAS PkgConfig::BULLET)

# Recast/Detour ships no CMake package: wrap its libraries in one imported target.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
foreach(lib DetourTileCache DetourCrowd Detour Recast)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
    target_link_libraries(Recast::Recast INTERFACE ${RECAST_${lib}_LIBRARY})
endforeach()
target_include_directories(Recast::Recast INTERFACE ${RECAST_INCLUDE_DIR})
