# Writes GALLERY/index.html: every picture of the gallery with its caption. Run once by CTest after
# all gallery tests have drawn their pictures, so the page lists them all.
file(GLOB pictures RELATIVE "${GALLERY}" "${GALLERY}/*.svg")
list(SORT pictures)
set(page "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tessarine drawing gallery</title>\n")
string(APPEND page "<style>body{font-family:sans-serif;margin:2em}figure{display:inline-block;vertical-align:top;"
                   "margin:1em;max-width:720px}img{max-width:700px;border:1px solid #ccc}</style></head><body>\n"
                   "<h1>Tessarine drawing gallery</h1>\n")
foreach(picture IN LISTS pictures)
  get_filename_component(name "${picture}" NAME_WE)
  set(caption "")
  if(EXISTS "${GALLERY}/${name}.txt")
    file(READ "${GALLERY}/${name}.txt" caption)
  endif()
  string(REPLACE "&" "&amp;" caption "${caption}")
  string(REPLACE "<" "&lt;" caption "${caption}")
  string(REPLACE ">" "&gt;" caption "${caption}")
  string(APPEND page "<figure><img src=\"${picture}\" alt=\"${name}\"><figcaption><b>${name}</b>: ${caption}"
                     "</figcaption></figure>\n")
endforeach()
string(APPEND page "</body></html>\n")
file(WRITE "${GALLERY}/index.html" "${page}")
list(LENGTH pictures count)
message(STATUS "gallery: ${count} pictures in ${GALLERY}/index.html")
