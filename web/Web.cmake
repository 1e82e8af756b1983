# The browser build: WebAssembly and WebGL 2 through emscripten, one page a
# phone opens full screen. scripts/web.sh builds SDL2 and Box2D for it into
# OUTPOST_WEB_DEPS, beside the headers of glm, nlohmann-json and stb.
set(OUTPOST_WEB_DEPS "" CACHE PATH "Prefix with SDL2, Box2D and the header libraries for the browser")
if(NOT IS_DIRECTORY "${OUTPOST_WEB_DEPS}/include")
  message(FATAL_ERROR "OUTPOST_WEB_DEPS ('${OUTPOST_WEB_DEPS}') has no include folder: build the browser version "
                      "with scripts/web.sh, which prepares it")
endif()
# The test programs and benchmarks run on the desktop; the page is tested from web/.
set(OUTPOST_TESTS OFF CACHE BOOL "" FORCE)
set(OUTPOST_BENCH OFF CACHE BOOL "" FORCE)
set(OUTPOST_SANITIZE OFF CACHE BOOL "" FORCE)

# Only these builds, never the SDL2 files that emscripten's own sysroot carries.
find_package(box2d REQUIRED CONFIG PATHS ${OUTPOST_WEB_DEPS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2 REQUIRED CONFIG PATHS ${OUTPOST_WEB_DEPS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(outpost_web_headers INTERFACE)
target_include_directories(outpost_web_headers SYSTEM INTERFACE ${OUTPOST_WEB_DEPS}/include)
add_library(glm::glm ALIAS outpost_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS outpost_web_headers)

# Debian's stb links its code from a shared library; here it is compiled in.
add_library(outpost_web_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/StbCode.cpp)
target_include_directories(outpost_web_stb SYSTEM PUBLIC ${OUTPOST_WEB_DEPS}/include ${OUTPOST_WEB_DEPS}/include/stb)
add_library(PkgConfig::STB ALIAS outpost_web_stb)

# WebGL 2 is OpenGL ES 3, bound by emscripten itself: no loader.
add_library(outpost_web_gl INTERFACE)
target_include_directories(outpost_web_gl INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
add_library(PkgConfig::EPOXY ALIAS outpost_web_gl)

# outpost.html, .js, .wasm and .data (the data folder, fetched with a loading
# bar), with the install manifest and icons beside them.
function(outpost_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=1MB
    -sENVIRONMENT=web,node -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
    -lidbfs.js
    --pre-js ${web}/PlayerFiles.js
    --shell-file ${web}/shell.html
    --preload-file ${PROJECT_SOURCE_DIR}/data@/data
    --exclude-file ${PROJECT_SOURCE_DIR}/data/README.md)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/PlayerFiles.js ${web}/shell.html ${data_files})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/manifest.webmanifest ${web}/icon-192.png ${web}/icon-512.png
            $<TARGET_FILE_DIR:${target}>)
endfunction()
