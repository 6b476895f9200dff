# The browser build (emscripten): the game target only, the SDL backend on WebGL 2, the resources
# packed into pillars.data, and the browser test. PILLARS_WEB_DEPS names the prefix that
# platform/web/build-deps.sh filled with SDL2, SDL2_ttf, SDL2_image, SDL2_mixer and FreeType.

set(PILLARS_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for emscripten")
set(PILLARS_WEB_FONT "" CACHE FILEPATH "The font packed into the page")
if(NOT EXISTS "${PILLARS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PILLARS_WEB_DEPS does not hold the web libraries; build with scripts/build-web.sh")
endif()

# C++ exceptions unwind through JavaScript (this LLVM has no wasm exceptions); -O2 keeps the
# build short at little cost in speed.
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/LibraryCompat.h>")
add_link_options(-fexceptions)
# The coroutine types come from std::experimental here (see platform/Routine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# Header-only libraries from the host, seen through a folder of their own so that no other
# host header reaches the emscripten build.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing (scripts/setup.sh --web installs it)")
  endif()
  file(MAKE_DIRECTORY ${host_include})
  file(CREATE_LINK /usr/include/${lib} ${host_include}/${lib} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_include})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_include})
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_SILENT_WARNINGS)
# One thread: no pthreads, so the page needs no cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED)

# The SDL backend, built on the web libraries, plus the page's loop.
add_library(pillars_web_sdl INTERFACE)
target_include_directories(pillars_web_sdl SYSTEM INTERFACE "${PILLARS_WEB_DEPS}/include/SDL2" "${PILLARS_WEB_DEPS}/include")
target_link_libraries(pillars_web_sdl INTERFACE
  "${PILLARS_WEB_DEPS}/lib/libSDL2_ttf.a" "${PILLARS_WEB_DEPS}/lib/libfreetype.a"
  "${PILLARS_WEB_DEPS}/lib/libSDL2_image.a" "${PILLARS_WEB_DEPS}/lib/libSDL2_mixer.a"
  "${PILLARS_WEB_DEPS}/lib/libSDL2.a")

function(pillars_web_backend)
  file(GLOB sdl_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
  add_library(pillars_sdl STATIC ${sdl_sources})
  target_link_libraries(pillars_sdl PUBLIC pillars_platform pillars_web_sdl)
  target_compile_definitions(pillars_sdl PUBLIC PILLARS_HAVE_SDL=1)
endfunction()

# The page: pillars.html with its .js, .wasm and .data (resources and font).
function(pillars_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web ${CMAKE_SOURCE_DIR}/platform/web)
  target_link_options(${target} PRIVATE
    -O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -lidbfs.js
    # SDL's audio calls back into the program through dynCall (a file: the name starts with $).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    --shell-file ${web}/shell.html --pre-js ${web}/page.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${PILLARS_WEB_FONT}@/fonts/pillars.ttf"
    "SHELL:--exclude-file *.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page.js ${web}/library-funcs.json
    ${PILLARS_WEB_FONT})
endfunction()

# The installable web app beside the page: the manifest and icons copied in, then the service
# worker and its registration script written over the finished files (make_service_worker.py;
# scripts/package-web.sh ships the same files).
function(pillars_web_app target)
  set(web ${CMAKE_SOURCE_DIR}/platform/web)
  set(out $<TARGET_FILE_DIR:${target}>)
  file(GLOB icons CONFIGURE_DEPENDS ${web}/icons/*.png)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/manifest.webmanifest ${out}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}/icons
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${icons} ${out}/icons
    COMMAND python3 ${web}/make_service_worker.py ${out}
    VERBATIM)
  # Relinked (so written again) when any of them changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/manifest.webmanifest ${icons}
    ${web}/make_service_worker.py ${web}/site-files.txt ${web}/service-worker.js ${web}/offline.js)
endfunction()
