# The libraries of the browser build: static archives that web/build-libraries made with emscripten from
# Debian's source packages, under SOFTLAND_WEB_PREFIX. They take the names the desktop build's packages
# give their targets, so the rest of the build links them the same way.
set(SOFTLAND_WEB_PREFIX "" CACHE PATH "Install prefix of the browser build's libraries (web/build-libraries)")
if(NOT EXISTS "${SOFTLAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SOFTLAND_WEB_PREFIX must name the folder web/build-libraries printed")
endif()

function(softland_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SOFTLAND_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(web_include "${SOFTLAND_WEB_PREFIX}/include")
softland_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2")
softland_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${web_include}/SDL2")
softland_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
softland_web_library(web_freetype libfreetype.a "${web_include}/freetype2")
softland_web_library(box2d::box2d libbox2d.a "${web_include}")
softland_web_library(PkgConfig::PUGIXML libpugixml.a "${web_include}")
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2;web_freetype")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
# stb has no archive here: the web layer compiles the implementation of the two headers it uses.
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}/stb")

# C++ exceptions are off by default in emscripten; the game reports bad input through them. Its clang
# finds coroutines only under std::experimental (see engine/time/Coroutine.h) and says so on every use.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
