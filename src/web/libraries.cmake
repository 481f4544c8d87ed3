# The browser build's libraries: static wasm builds that scripts/web-build made in its cache
# (COGWORK_WEB_PREFIX). Linked by file path: a -l name makes emcc reach for its own download-only
# ports. The targets carry the same names the native build finds, so the rest reads the same.
if(NOT COGWORK_WEB_PREFIX)
  message(FATAL_ERROR "COGWORK_WEB_PREFIX: the folder scripts/web-build installed the wasm libraries into")
endif()
set(P ${COGWORK_WEB_PREFIX})

function(cogwork_web_lib name)
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(f ${ARGN})
    list(APPEND files ${P}/lib/${f})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                        INTERFACE_INCLUDE_DIRECTORIES "${P}/include;${P}/include/SDL2")
endfunction()

cogwork_web_lib(cogwork_web_libs
  libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libSDL2.a libfreetype.a libpng16.a libz.a
  libvorbisfile.a libvorbis.a libogg.a libbox2d.a libpugixml.a libsqlite3.a)
set(COGWORK_PLATFORM_LIBS cogwork_web_libs)
set(COGWORK_ASSETS_DIR /assets)

# Debian's emscripten ships libc++ 13: a few C++20 pieces come from small headers of ours.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/web/compat)
# clang 14 warns that it finds coroutine_traits under std::experimental, where libc++ 13 has it.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
