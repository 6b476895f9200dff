# The browser build (emscripten): the game target only, the SDL backend on WebGL 2, the resources
# packed into pillars.data, and the browser test. PILLARS_WEB_DEPS names the prefix that
# platform/web/build-deps.sh filled with SDL2, SDL2_ttf, SDL2_image, SDL2_mixer and FreeType.

set(PILLARS_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for emscripten")
set(PILLARS_WEB_FONT "" CACHE FILEPATH "The font packed into the page")
if(NOT EXISTS "${PILLARS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PILLARS_WEB_DEPS does not hold the web libraries; build with scripts/build-web.sh")
endif()

# C++ exceptions unwind through JavaScript (this LLVM has no wasm exceptions). Built for size,
# and linked as one unit so that code no path reaches is dropped: the program is most of the
# first download, and the frame's time goes to drawing.
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/LibraryCompat.h>")
add_link_options(-fexceptions)
# The coroutine types come from std::experimental here (see platform/Routine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
set(PILLARS_WEB_OPT -Os -flto)
string(JOIN " " web_opt ${PILLARS_WEB_OPT})
set(CMAKE_CXX_FLAGS_RELEASE "${web_opt} -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "${web_opt} -DNDEBUG" CACHE STRING "" FORCE)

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

# The page: pillars.html with its .js and .wasm, and three downloads of resources: pillars.data
# (the main menu's files and the font, loaded before the program starts), then, behind the first
# frame, pillars-levels.data (the level selection and the music) and pillars-puzzle.data (the
# rest), each with its loader script. A scene waits until its download has arrived.
function(pillars_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web ${CMAKE_SOURCE_DIR}/platform/web)
  set(stage ${CMAKE_BINARY_DIR}/stage)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${stage}/stamp
    COMMAND Python3::Interpreter ${web}/stage_resources.py ${CMAKE_SOURCE_DIR}/resources ${web} ${stage}
    COMMAND ${CMAKE_COMMAND} -E touch ${stage}/stamp
    DEPENDS ${web}/stage_resources.py ${web}/files-menu.txt ${web}/files-levels.txt ${resource_files}
    COMMENT "Staging the resources of the browser's three downloads")
  set(packager /usr/share/emscripten/tools/file_packager.py)
  set(late_outputs)
  foreach(part 1:levels 2:puzzle)
    string(REPLACE ":" ";" part ${part})
    list(GET part 0 number)
    list(GET part 1 name)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pillars-${name}.data ${CMAKE_BINARY_DIR}/pillars-${name}.js
      COMMAND Python3::Interpreter ${packager} pillars-${name}.data --preload ${stage}/stage${number}/resources@/resources
        --js-output=pillars-${name}.js
      DEPENDS ${stage}/stamp WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    list(APPEND late_outputs ${CMAKE_BINARY_DIR}/pillars-${name}.data ${CMAKE_BINARY_DIR}/pillars-${name}.js)
  endforeach()
  # The shell with its loader written in: the first request brings everything that starts the rest.
  set(shell ${CMAKE_BINARY_DIR}/shell.html)
  add_custom_command(OUTPUT ${shell}
    COMMAND Python3::Interpreter ${web}/inline_loader.py ${web}/shell.html ${web}/loader.js ${shell}
    DEPENDS ${web}/shell.html ${web}/loader.js ${web}/inline_loader.py)
  add_custom_target(${target}_web_files DEPENDS ${stage}/stamp ${late_outputs} ${shell})
  add_dependencies(${target} ${target}_web_files)
  target_link_options(${target} PRIVATE
    ${PILLARS_WEB_OPT} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -sMALLOC=emmalloc
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile
    -lidbfs.js
    # SDL's audio calls back into the program through dynCall (a file: the name starts with $).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    --shell-file ${shell} --pre-js ${web}/page.js
    "SHELL:--preload-file ${stage}/stage0/resources@/resources"
    "SHELL:--preload-file ${stage}/stage0/late-files.txt@/late-files.txt"
    "SHELL:--preload-file ${PILLARS_WEB_FONT}@/fonts/pillars.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${web}/page.js ${web}/library-funcs.json
    ${PILLARS_WEB_FONT} ${stage}/stamp)
  # The loader learns each download's size (uncompressed) for its progress bar.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND Python3::Interpreter ${web}/inline_loader.py --sizes ${CMAKE_BINARY_DIR}/pillars.html
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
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
    # The licences of what the site ships: the game's, and the font's (a subset of it is in pillars.data).
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/LICENSE ${out}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/LICENSES/WenQuanYi-Micro-Hei.txt
      ${out}/font-LICENSE.txt
    COMMAND python3 ${web}/make_service_worker.py ${out}
    VERBATIM)
  # Relinked (so written again) when any of them changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/manifest.webmanifest ${icons}
    ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSES/WenQuanYi-Micro-Hei.txt
    ${web}/make_service_worker.py ${web}/site-files.txt ${web}/service-worker.js ${web}/offline.js)
endfunction()
