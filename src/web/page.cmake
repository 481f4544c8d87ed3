# The page: index.html, index.js, index.wasm and index.data (the assets and the fonts) in
# COGWORK_WEB_OUT, with the web app manifest, its icons and the service worker that keeps the
# files for offline starts; each file also gzip- and brotli-compressed beside it (.gz, .br) for a
# static host to send as they are.
if(NOT COGWORK_WEB_OUT)
  set(COGWORK_WEB_OUT ${CMAKE_BINARY_DIR}/page)
endif()
set(font_dir /usr/share/fonts/truetype/dejavu)
add_executable(cogwork src/web/WebMain.cpp)
target_link_libraries(cogwork PRIVATE cogwork_app)
set_target_properties(cogwork PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${COGWORK_WEB_OUT})
target_link_options(cogwork PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/src/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/web/library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Videos"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sFETCH=1
  -sEXIT_RUNTIME=0
  # Debian's HTML minifier patch breaks the optimized page.
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_cogwork_page_hidden','_cogwork_state','_cogwork_control','_cogwork_world','_cogwork_keep_drawing','_cogwork_bench','_cogwork_type','_cogwork_wake','_cogwork_input_frame','_cogwork_pasted']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
)
set(page_files ${CMAKE_SOURCE_DIR}/src/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/src/web/sw.js)
add_custom_command(TARGET cogwork POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${COGWORK_WEB_OUT}
  # The help videos beside the page, fetched when one plays (not in the first load).
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/Videos ${COGWORK_WEB_OUT}/Videos
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/cogwork-192.png ${COGWORK_WEB_OUT}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/cogwork-512.png ${COGWORK_WEB_OUT}/icon-512.png
  COMMAND sh ${CMAKE_SOURCE_DIR}/src/web/precompress.sh ${COGWORK_WEB_OUT}
  VERBATIM)
set_property(TARGET cogwork APPEND PROPERTY LINK_DEPENDS ${page_files}
  ${CMAKE_SOURCE_DIR}/src/web/shell.html ${CMAKE_SOURCE_DIR}/src/web/pre.js ${CMAKE_SOURCE_DIR}/src/web/library.js)
