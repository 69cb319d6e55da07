# Shared build settings: warnings, sanitizers, source paths kept out of the binaries and the
# one-library-per-layer helper, which lets each layer see its own headers and those below it only.

# Paths compiled into binaries (__FILE__, debug info) are relative to the source tree, not this machine's.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

add_library(vantor_options INTERFACE)
target_compile_options(vantor_options INTERFACE -Wall -Wextra -Wpedantic)
if(VANTOR_WERROR)
  target_compile_options(vantor_options INTERFACE -Werror)
endif()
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

if(VANTOR_FUZZ)
  # Coverage for the fuzzer in every library; the fuzz targets link libFuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link)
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

# vantor_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>): the target (and, unless PRIVATE, what
# links it) may include "<folder>/..." from the source tree, and no other folder of it. The include root
# is a folder of the build holding one link to <folder>; the link's path is mapped back to <folder>.
function(vantor_include_root target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
  target_compile_options(${target} ${scope} -ffile-prefix-map=${root}/=)
  set_property(GLOBAL APPEND PROPERTY VANTOR_ROOTS_${target} ${root})
endfunction()

# vantor_layer(<name> DEPS <targets...>): one static library from every .cpp below the current folder. It
# sees the headers of its own folder and those of its DEPS layers (and theirs), so an include of a layer
# above it does not compile.
function(vantor_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} vantor_options ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  vantor_include_root(${name} ${scope} ${folder})
  # The include roots it sees, for the layering checks among the tests.
  foreach(dep ${ARG_DEPS})
    get_property(below GLOBAL PROPERTY VANTOR_ROOTS_${dep})
    set_property(GLOBAL APPEND PROPERTY VANTOR_ROOTS_${name} ${below})
  endforeach()
endfunction()
