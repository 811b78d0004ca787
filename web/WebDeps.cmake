# The libraries of the web build, under the names the desktop build finds them by. tools/web-build
# compiles Bullet and pugixml for wasm into BRISK_WEB_DEPS and copies the header-only libraries
# (the desktop's own Debian versions) beside them.
if(NOT BRISK_WEB_DEPS)
  message(FATAL_ERROR "BRISK_WEB_DEPS is not set: build for the web with tools/web-build")
endif()
set(web_inc ${BRISK_WEB_DEPS}/include)
set(web_lib ${BRISK_WEB_DEPS}/lib)

# fmt compiles into whoever includes it, so no wasm fmt library is needed.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${web_inc})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_inc})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_inc})

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${web_inc}/bullet ${web_inc})
target_link_libraries(PkgConfig::BULLET INTERFACE ${web_lib}/libBulletDynamics.a
  ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML SYSTEM INTERFACE ${web_inc})
target_link_libraries(PkgConfig::PUGIXML INTERFACE ${web_lib}/libpugixml.a)

# <coroutine>, <bit> and <charconv> fill-ins for this toolchain's libc++ (engine/platform/web/
# compat). A coroutine's symmetric transfer is a tail call: wasm needs the tail-call feature
# for it (every current browser has it).
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)
# Content errors are caught and logged, so exceptions must unwind (wasm's own exceptions).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
