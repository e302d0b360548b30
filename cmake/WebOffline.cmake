# Run after each program of the browser build links (cmake -P): puts the web app's manifest and
# icons beside the page and writes the service worker with a stamp of the files it keeps, so that
# browsers holding an older build update to this one.
#   -DSRC=<source dir> -DOUT=<web output dir>
file(COPY_FILE ${SRC}/web/manifest.webmanifest ${OUT}/manifest.webmanifest ONLY_IF_DIFFERENT)
if(NOT EXISTS ${OUT}/icons/icon-512.png OR
   ${SRC}/scripts/make-web-icons.py IS_NEWER_THAN ${OUT}/icons/icon-512.png)
  execute_process(COMMAND python3 ${SRC}/scripts/make-web-icons.py ${OUT}/icons
    RESULT_VARIABLE icons_failed)
  if(icons_failed)
    message(FATAL_ERROR "the web app's icons could not be drawn")
  endif()
endif()
set(stamp "")
foreach(f index.html manifest.webmanifest blockvale.js blockvale.wasm blockvale-mt.js
    blockvale-mt.wasm blockvale-mt.worker.js)
  if(EXISTS ${OUT}/${f})
    file(SHA256 ${OUT}/${f} h)
    string(APPEND stamp "${f}:${h};")
  endif()
endforeach()
file(READ ${SRC}/web/sw.js worker)
string(SHA256 stamp "${stamp}")
string(SUBSTRING "${stamp}" 0 16 stamp)
string(REPLACE "@BUILD_STAMP@" "${stamp}" worker "${worker}")
file(WRITE ${OUT}/sw.js.new "${worker}")
file(COPY_FILE ${OUT}/sw.js.new ${OUT}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/sw.js.new)
