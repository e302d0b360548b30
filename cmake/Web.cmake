# The browser build: the same engine and game compiled by Emscripten. The libraries the desktop
# build finds as packages are supplied here under the same target names, so the engine's, game's
# and app's own lists stay as they are:
#   - header-only libraries straight from the Debian packages' headers (only their folders are
#     put on the path, never /usr/include itself, whose C library headers are the host's);
#   - Bullet built once for the browser from Debian's source package (scripts/web-bullet.sh);
#   - WebGL 2 and OpenAL from Emscripten itself.
option(BLOCKVALE_WEB_THREADS "Browser build with worker threads (for cross-origin isolated pages)"
  OFF)
set(BLOCKVALE_WEB_CACHE "${PROJECT_SOURCE_DIR}/.cache/web" CACHE PATH
  "Where the browser build of Bullet is kept between builds")

if(BLOCKVALE_WEB_THREADS)
  set(web_variant threads)
  add_compile_options(-pthread)
  add_link_options(-pthread)
else()
  set(web_variant single)
endif()
# The code relies on catching exceptions (the command line, file errors, thread start failures).
add_compile_options(-fexceptions)
# The 128-bit vector paths (world streaming, meshing, terrain) run on WebAssembly's SIMD through
# Emscripten's SSE2 headers; every browser of the last years has it.
add_compile_options(-msimd128 -msse2)
# This compiler's straight-line vectoriser miscompiles the scalar noise for WebAssembly's SIMD
# (N3(0, 0, 0) came out as -2.76): without it the browser makes the same world from a seed as the
# desktop does.
add_compile_options(-fno-slp-vectorize)
# The noise tables are built by the compiler; clang's default budget for that is too small.
add_compile_options(-fconstexpr-steps=100000000)
# Coroutines come from std::experimental here (engine/platform/web/include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/engine/platform/web/include/WebCompat.h")
add_link_options(-fexceptions)

execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-bullet.sh ${BLOCKVALE_WEB_CACHE} ${web_variant}
  RESULT_VARIABLE bullet_rc)
if(NOT bullet_rc EQUAL 0)
  message(FATAL_ERROR "Bullet for the browser could not be built (see ${BLOCKVALE_WEB_CACHE})")
endif()
set(bullet_prefix ${BLOCKVALE_WEB_CACHE}/bullet-${web_variant})
set(BULLET_INCLUDE_DIRS ${bullet_prefix}/include)
# Dependants first, as the linker reads them.
set(BULLET_LIBRARIES ${bullet_prefix}/lib/libBulletDynamics.a
  ${bullet_prefix}/lib/libBulletCollision.a ${bullet_prefix}/lib/libLinearMath.a)

set(debian_headers ${CMAKE_BINARY_DIR}/debian-include)
file(MAKE_DIRECTORY ${debian_headers})
foreach(dir spdlog fmt glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${debian_headers}/${dir} SYMBOLIC)
endforeach()

function(web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${debian_headers})
endfunction()
web_interface(spdlog::spdlog)
# Debian's spdlog uses the separate fmt; both are used from their headers alone.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_interface(nlohmann_json::nlohmann_json)
web_interface(glm::glm)
web_interface(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# What stands in for SDL, the GL loader and OpenAL: Emscripten's HTML5 events, WebGL 2 and its
# OpenAL, plus the few compatibility headers under engine/platform/web.
add_library(blockvale_web_platform INTERFACE)
target_include_directories(blockvale_web_platform SYSTEM INTERFACE
  ${PROJECT_SOURCE_DIR}/engine/platform/web/include)
target_link_options(blockvale_web_platform INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal -lidbfs.js)

# The threaded program is built in a second tree and put beside the first one's.
set(BLOCKVALE_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR} CACHE PATH
  "Where the page, its program and its data files are written")
