# Copies the page's static files next to sudoku.wasm, puts the page's stylesheet and the script that
# paints its menu early (PAGE/early.js) into the page itself, the bundled script (PAGE/app.js)
# beside it, and writes the service worker, whose version is a hash of every file it caches: any change gives the phone a clean update. Each file is listed with
# its own SHA-256, so that the worker takes a file from the browser's HTTP cache only when it is this version's.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
list(SORT files)
# The pictures travel inside their stylesheet as data URLs: one response instead of one for each
# small SVG, whose headers would weigh more than the picture; the SVGs stay out of the site. The
# menu shows none of them, so that stylesheet is a file of its own (pictures.css), which the page
# fetches beside the game's script once its menu is painted (early.js): the page itself, read
# before that first frame, is a tenth of its size without them.
file(REMOVE_RECURSE ${OUT}/pictures)
file(READ ${SRC}/pictures/pictures.css pictures_css)
foreach(f ${files})
  if(f MATCHES "^pictures/(.*)\\.svg$")
    file(READ ${SRC}/${f} svg)
    string(STRIP "${svg}" svg)
    string(REPLACE "%" "%25" svg "${svg}")
    string(REPLACE "#" "%23" svg "${svg}")
    string(REPLACE "\"" "'" svg "${svg}")
    string(REPLACE "\n" " " svg "${svg}")
    string(REPLACE "url(${CMAKE_MATCH_1}.svg)" "url(\"data:image/svg+xml,${svg}\")" pictures_css "${pictures_css}")
    list(REMOVE_ITEM files ${f})
  endif()
endforeach()
if(pictures_css MATCHES "url\\([^\"]")
  message(FATAL_ERROR "pictures.css names a picture that is not in pictures/")
endif()
file(WRITE ${OUT}/pictures.css "${pictures_css}")
# The stylesheets' comments and spaces are for us, not for every phone's first visit.
execute_process(COMMAND ${ESBUILD} ${SRC}/style.css --minify --log-level=warning --outfile=${PAGE}/style.css
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ESBUILD} ${OUT}/pictures.css --minify --log-level=warning --allow-overwrite
                        --outfile=${OUT}/pictures.css
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUT}/style.css ${OUT}/early.js)
list(REMOVE_ITEM files pictures/pictures.css style.css)
foreach(f ${files})
  configure_file(${SRC}/${f} ${OUT}/${f} COPYONLY)
endforeach()
# The tab's icon inside the page as a data URL too: one response fewer before the first paint. The
# file stays for the manifest, kept by the worker when the browser first asks for it.
file(READ ${SRC}/icons/icon.svg icon_svg)
string(STRIP "${icon_svg}" icon_svg)
string(REPLACE "%" "%25" icon_svg "${icon_svg}")
string(REPLACE "#" "%23" icon_svg "${icon_svg}")
string(REPLACE "\"" "'" icon_svg "${icon_svg}")
string(REPLACE "\n" " " icon_svg "${icon_svg}")
file(READ ${SRC}/index.html index_html)
string(REPLACE "href=\"icons/icon.svg\"" "href=\"data:image/svg+xml,${icon_svg}\"" inlined_html "${index_html}")
if(inlined_html STREQUAL index_html)
  message(FATAL_ERROR "index.html no longer links icons/icon.svg as its icon")
endif()
# The stylesheet and the script that paints the menu inside the page: a first visit has them with
# the page, a round trip sooner than as files of their own. The server's content policy allows
# exactly these two by their hashes (serve.mjs). The game's own script is a file of its own
# (app.js), which the menu's script fetches once the menu is painted (the .wasm is on its way
# from the page's head already): the page is read and painted without waiting for it to be
# compiled or run, and the browser keeps its compiled code between visits, which it does not for
# a script inside a page.
file(READ ${PAGE}/style.css page_css)
file(READ ${PAGE}/early.js early_js)
string(STRIP "${page_css}" page_css)
string(STRIP "${early_js}" early_js)
if(page_css MATCHES "</[Ss][Tt][Yy][Ll][Ee]" OR early_js MATCHES "</[Ss][Cc][Rr][Ii][Pp][Tt]|<!--")
  message(FATAL_ERROR "the stylesheet or the script would end its element early inside the page")
endif()
function(put_inside html from to)
  string(FIND "${${html}}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "index.html no longer has ${from}")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${${html}}")
  set(${html} "${replaced}" PARENT_SCOPE)
endfunction()
put_inside(inlined_html "<link rel=\"stylesheet\" href=\"style.css\">" "<style>${page_css}</style>")
# The menu the page paints itself, as a plain script right after the stage: it runs as the page
# is read, and the page's first frame shows it.
put_inside(inlined_html "<script src=\"early.js\"></script>" "<script>${early_js}</script>")
file(WRITE ${OUT}/index.html "${inlined_html}")
configure_file(${PAGE}/app.js ${OUT}/app.js COPYONLY)
set(cached app.js pictures.css sudoku.wasm ${files})
list(REMOVE_ITEM cached sw.js)
# Kept once the game first asks for them (the hint finder, which a visit that never opens a game
# does not need), and renewed by an update once kept.
set(lazy hints.wasm)
# The words of each language but English, fetched only when a player's phone or choice asks for
# one; English is the game's own and its table (the list of keys) stays out of the site.
foreach(f ${cached})
  if(f STREQUAL "words/en.txt")
    list(REMOVE_ITEM cached ${f})
    file(REMOVE ${OUT}/${f})
  elseif(f MATCHES "^words/")
    list(REMOVE_ITEM cached ${f})
    list(APPEND lazy ${f})
  endif()
endforeach()
set(digest "")
set(list "")
set(lazy_list "")
foreach(f ${lazy})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND digest "${f}:${h}\n")
  string(APPEND lazy_list "  ['./${f}', '${h}'],\n")
endforeach()
foreach(f ${cached})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND digest "${f}:${h}\n")
  # The icons and the screenshots, which only an install screen shows, are kept when the browser
  # first asks for them; the page itself is kept as "./".
  if(f MATCHES "^(icons|screenshots)/")
    continue()
  endif()
  if(f STREQUAL "index.html")
    string(APPEND list "  ['./', '${h}'],\n")
  else()
    string(APPEND list "  ['./${f}', '${h}'],\n")
  endif()
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 VERSION)
set(PRECACHE "${list}")
set(LAZY "${lazy_list}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${OUT}/sw.js @ONLY)
