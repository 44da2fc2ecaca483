# Settings of the browser build, made with Debian's emscripten (scripts/build-web). Nothing here
# applies to a native build.
#
# scripts/build-web configures with -DHS_WEB_DEPS=DIR, the folder of its dependency cache where
# it has compiled Bullet, the GLU tessellator and stb into DIR/prefix and linked the header-only
# libraries' trees into DIR/include. The packages and pkg-config modules the game asks for are answered from there
# and from what emscripten itself provides (GLFW 3, OpenAL, WebGL 2), never from the host's /usr.
if(NOT EMSCRIPTEN)
  return()
endif()

set(HS_WEB_DEPS "" CACHE PATH "Dependencies compiled for the browser by scripts/build-web")
if(NOT EXISTS "${HS_WEB_DEPS}/prefix/lib/libBulletDynamics.a")
  message(FATAL_ERROR "${HS_WEB_DEPS} holds no compiled dependencies: run scripts/build-web")
endif()
set(HS_WEB_PREFIX "${HS_WEB_DEPS}/prefix")

# --- compiler --------------------------------------------------------------------------------
# Optimised for size: the page is a download (docs/performance.md). The link takes the same
# flags (wasm-opt -Os, minified script). Link-time optimisation over the game and Bullet
# (scripts/build-web) makes the wasm 35 KB smaller gzipped and the frame a little faster.
set(CMAKE_C_FLAGS_RELEASE "-Os -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -flto -DNDEBUG")
# Content errors are exceptions, so the browser build catches them too: WebAssembly's own
# exceptions, which cost a call nothing until one is thrown (emscripten's JavaScript ones send
# every call that a destructor must follow through a JavaScript wrapper, and make the wasm a
# quarter larger). Debian's emscripten ships its libc++ built for them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The compat headers fill what the shipped libc++ lacks (<coroutine>, std::bit_cast); they must
# come before the sysroot's own headers.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# --- linker ----------------------------------------------------------------------------------
# The page (web/) loads the content package separately (holesiege-data.js), so the file system
# is always linked in. Memory grows with the level rather than being reserved up front.
add_link_options(-sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1)

# hs_web_executable(TARGET): what a program needs to start in the page (called from the
# CMakeLists that makes the program, under if(EMSCRIPTEN)).
function(hs_web_executable target)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/web/compat/main_entry.c")
endfunction()

# --- packages --------------------------------------------------------------------------------
# find_package(NAME) finds the (empty) config file written here; the targets it promises are
# defined with it. The header-only libraries come from Debian's -dev packages (their own trees
# only, see build-web).
set(hs_web_headers "${HS_WEB_DEPS}/include")
set(hs_web_packages "${CMAKE_BINARY_DIR}/web-packages")
function(hs_web_package name)
  file(WRITE "${hs_web_packages}/${name}/${name}Config.cmake"
       "# ${name} for the browser build: its targets are defined in cmake/web.cmake.\n")
  set(${name}_DIR "${hs_web_packages}/${name}" CACHE PATH "" FORCE)
endfunction()

# hs_web_headers_target(NAME [DEFINES ...] [LIBS ...]): an interface target on deps/include.
function(hs_web_headers_target name)
  cmake_parse_arguments(T "" "" "DEFINES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${hs_web_headers}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${hs_web_headers}"
    INTERFACE_COMPILE_DEFINITIONS "${T_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${T_LIBS}")
endfunction()

hs_web_package(glm)
# glm inlined everywhere: at -Os the compiler keeps its small operators as calls, and the
# vector and matrix maths of a frame spent a sixth of its time calling them.
hs_web_headers_target(glm::glm DEFINES GLM_FORCE_INLINE)
hs_web_package(nlohmann_json)
hs_web_headers_target(nlohmann_json::nlohmann_json)
hs_web_package(CLI11)
hs_web_headers_target(CLI11::CLI11)
# spdlog without its compiled library: header-only, on fmt header-only (Debian's spdlog uses
# the separate fmt).
hs_web_package(spdlog)
hs_web_headers_target(hs_web_fmt DEFINES FMT_HEADER_ONLY=1)
hs_web_headers_target(spdlog::spdlog LIBS hs_web_fmt)

# The modules the game asks pkg-config for: these .pc files shadow the host's and the
# sysroot's, which know nothing of the browser. GLFW 3, WebGL 2 (as GL ES 3) and OpenAL (on Web
# Audio) are emscripten's own and need no download; Bullet, the GLU tessellator and stb are
# the archives build-web compiled. The archives go by their full paths: emcc reads -lGLU as
# its own GLU, which has no tessellator.
set(hs_web_pkgconfig "${CMAKE_BINARY_DIR}/web-pkgconfig")
function(hs_web_pc name cflags libs)
  file(WRITE "${hs_web_pkgconfig}/${name}.pc"
       "Name: ${name}\nDescription: ${name} for the browser build (cmake/web.cmake)\n"
       "Version: 0\nCflags: ${cflags}\nLibs: ${libs}\n")
endfunction()
set(hs_lib "${HS_WEB_PREFIX}/lib")
hs_web_pc(glfw3 "" "-sUSE_GLFW=3")
hs_web_pc(glesv2 "" "-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2")
hs_web_pc(openal "" "-lopenal")
hs_web_pc(stb "-I${hs_web_headers}/stb" "${hs_lib}/libstb.a")
hs_web_pc(bullet "-I${HS_WEB_PREFIX}/include/bullet"
          "${hs_lib}/libBulletSoftBody.a ${hs_lib}/libBulletDynamics.a ${hs_lib}/libBulletCollision.a ${hs_lib}/libLinearMath.a")
hs_web_pc(glu "-I${HS_WEB_PREFIX}/include" "${hs_lib}/libGLU.a")
set(ENV{PKG_CONFIG_LIBDIR} "${hs_web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
