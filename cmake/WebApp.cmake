# The page's program: blockvale.js and blockvale.wasm (blockvale-mt.* with worker threads) next to
# our own index.html, at the top of the web build folder.
if(BLOCKVALE_WEB_THREADS)
  set(web_name blockvale-mt)
else()
  set(web_name blockvale)
endif()
add_executable(blockvale ${PROJECT_SOURCE_DIR}/app/WebMain.cpp)
target_link_libraries(blockvale PRIVATE blockvale_app)
set_target_properties(blockvale PROPERTIES OUTPUT_NAME ${web_name} SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${BLOCKVALE_WEB_OUTPUT_DIR})
target_link_options(blockvale PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=2GB
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=['_main','_blockvale_status','_blockvale_grid_hash','_blockvale_save','_blockvale_ui_rect']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js)
set_property(TARGET blockvale APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)
# The interface's font, at the path the desktop game reads it from (fonts-dejavu-core).
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS ${web_font})
  target_link_options(blockvale PRIVATE "SHELL:--embed-file ${web_font}@${web_font}")
  set_property(TARGET blockvale APPEND PROPERTY LINK_DEPENDS ${web_font})
else()
  message(WARNING "${web_font} is missing (fonts-dejavu-core): the page draws no text")
endif()
if(BLOCKVALE_WEB_THREADS)
  # Workers must exist before the first generation stage asks for them: the page's main thread
  # cannot wait for a worker to start. The pool holds one per further CPU, as many as a stage
  # asks for; should one ask for more, starting it fails at once and the stage goes on with the
  # workers it has.
  target_link_options(blockvale PRIVATE
    "-sPTHREAD_POOL_SIZE=Math.max((navigator.hardwareConcurrency||2)-1,1)"
    -sPTHREAD_POOL_SIZE_STRICT=2)
endif()
# The page itself, copied beside the program, then what makes it an installable, offline app.
add_custom_command(TARGET blockvale POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
  ${PROJECT_SOURCE_DIR}/web/index.html ${BLOCKVALE_WEB_OUTPUT_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR} -DOUT=${BLOCKVALE_WEB_OUTPUT_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/WebOffline.cmake)
set_property(TARGET blockvale APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js
  ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/index.html)
