# Settings of the browser build, made with Debian's emscripten (scripts/build-web). Nothing here
# applies to a native build.
#
# scripts/build-web configures with -DHS_WEB_DEPS=build-web/deps, where it has compiled Bullet
# and the GLU tessellator into deps/prefix and linked the header-only libraries' trees into
# deps/include. The packages the game asks find_package for are answered from there and from
# what emscripten itself provides (GLFW 3, OpenAL, WebGL 2), never from the host's /usr.
if(NOT EMSCRIPTEN)
  return()
endif()

set(HS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build-web/deps" CACHE PATH
    "Dependencies compiled for the browser by scripts/build-web")
if(NOT EXISTS "${HS_WEB_DEPS}/prefix/lib/libBulletDynamics.a")
  message(FATAL_ERROR "${HS_WEB_DEPS} holds no compiled dependencies: run scripts/build-web")
endif()
set(HS_WEB_PREFIX "${HS_WEB_DEPS}/prefix")

# --- compiler --------------------------------------------------------------------------------
# Content errors are exceptions, so the browser build catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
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
# defined below.
set(hs_web_packages "${CMAKE_BINARY_DIR}/web-packages")
function(hs_web_package name)
  file(WRITE "${hs_web_packages}/${name}/${name}Config.cmake"
       "# ${name} for the browser build: its targets are defined in cmake/web.cmake.\n")
  set(${name}_DIR "${hs_web_packages}/${name}" CACHE PATH "" FORCE)
endfunction()

function(hs_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;DEFINES;LIBS;OPTIONS;LINK_OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(T_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${T_INCLUDES}")
  endif()
  if(T_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${T_DEFINES}")
  endif()
  if(T_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${T_LIBS}")
  endif()
  if(T_OPTIONS)  # for compiling and linking alike
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${T_OPTIONS}")
    list(APPEND T_LINK_OPTIONS ${T_OPTIONS})
  endif()
  if(T_LINK_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${T_LINK_OPTIONS}")
  endif()
endfunction()

# Header-only libraries from Debian's -dev packages (only their own trees, see build-web).
set(hs_web_headers "${HS_WEB_DEPS}/include")
hs_web_package(glm)
hs_web_target(glm::glm INCLUDES "${hs_web_headers}")
hs_web_package(nlohmann_json)
hs_web_target(nlohmann_json::nlohmann_json INCLUDES "${hs_web_headers}")
hs_web_package(CLI11)
hs_web_target(CLI11::CLI11 INCLUDES "${hs_web_headers}")
hs_web_package(fmt)
hs_web_target(fmt::fmt-header-only INCLUDES "${hs_web_headers}" DEFINES FMT_HEADER_ONLY=1)
hs_web_target(fmt::fmt LIBS fmt::fmt-header-only)
# spdlog without its compiled library: header-only, on the header-only fmt.
hs_web_package(spdlog)
hs_web_target(spdlog::spdlog_header_only INCLUDES "${hs_web_headers}" LIBS fmt::fmt-header-only)
hs_web_target(spdlog::spdlog LIBS spdlog::spdlog_header_only)

# Bullet and the GLU tessellator, compiled from Debian's sources by build-web: CMake's find
# modules look in deps/prefix first. GLU is linked by its full path, since emcc reads -lGLU as
# its own (tessellator-less) GLU.
list(PREPEND CMAKE_FIND_ROOT_PATH "${HS_WEB_PREFIX}")
hs_web_target(OpenGL::GLU INCLUDES "${HS_WEB_PREFIX}/include" LIBS "${HS_WEB_PREFIX}/lib/libGLU.a")
set(OPENGL_glu_LIBRARY "${HS_WEB_PREFIX}/lib/libGLU.a" CACHE FILEPATH "" FORCE)

# Window, GL and sound as emscripten provides them, all without a download: GLFW 3 on the
# canvas, WebGL 2 as GL ES 3, OpenAL on Web Audio.
hs_web_package(glfw3)
hs_web_target(glfw LINK_OPTIONS -sUSE_GLFW=3)
hs_web_target(OpenGL::GLES3 LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
hs_web_target(OpenAL::OpenAL LIBS openal)

# The same for the modules the game asks pkg-config for: these .pc files shadow the host's and
# the sysroot's, which know nothing of the browser.
set(hs_web_pkgconfig "${CMAKE_BINARY_DIR}/web-pkgconfig")
function(hs_web_pc name cflags libs)
  file(WRITE "${hs_web_pkgconfig}/${name}.pc"
       "Name: ${name}\nDescription: ${name} for the browser build (cmake/web.cmake)\n"
       "Version: 0\nCflags: ${cflags}\nLibs: ${libs}\n")
endfunction()
hs_web_pc(glfw3 "" "-sUSE_GLFW=3")
hs_web_pc(glesv2 "" "-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1")
hs_web_pc(openal "" "-lopenal")
hs_web_pc(stb "-I${hs_web_headers}/stb" "${HS_WEB_PREFIX}/lib/libstb.a")
hs_web_pc(bullet "-I${HS_WEB_PREFIX}/include/bullet"
          "${HS_WEB_PREFIX}/lib/libBulletSoftBody.a ${HS_WEB_PREFIX}/lib/libBulletDynamics.a ${HS_WEB_PREFIX}/lib/libBulletCollision.a ${HS_WEB_PREFIX}/lib/libLinearMath.a")
hs_web_pc(glu "-I${HS_WEB_PREFIX}/include" "${HS_WEB_PREFIX}/lib/libGLU.a")
set(ENV{PKG_CONFIG_LIBDIR} "${hs_web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
