# Shared build settings: warnings, sanitizers and the one-library-per-layer helper.

add_library(vantor_options INTERFACE)
target_compile_options(vantor_options INTERFACE -Wall -Wextra -Wpedantic)
if(VANTOR_WERROR)
  target_compile_options(vantor_options INTERFACE -Werror)
endif()
target_include_directories(vantor_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(vantor_options INTERFACE
  VANTOR_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
  VANTOR_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  VANTOR_GENERATED_DIR="${PROJECT_BINARY_DIR}/generated"
  VANTOR_VERSION="${PROJECT_VERSION}")

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VANTOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(TBB REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

# vantor_layer(<name> DEPS <targets...>): one static library from every .cpp below the current folder.
function(vantor_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vantor_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vantor_options ${ARG_DEPS})
  endif()
endfunction()
