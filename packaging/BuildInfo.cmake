# What the programs say about themselves: the version from project() and the application id that
# the desktop entry, the AppStream metainfo and the icon are named by. Included from the top-level
# CMakeLists.txt right after project(), so that every target below can link cranebase_build_info.

set(CRANEBASE_APP_ID io.github.cranebase.Cranebase)

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in
  ${PROJECT_BINARY_DIR}/generated/cranebase/build_info.h @ONLY)
add_library(cranebase_build_info INTERFACE)
target_include_directories(cranebase_build_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
