# Writes the AppStream metainfo from its template. AppStream takes screenshots only as web
# addresses: with SCREENSHOT_URL (where the pictures of packaging/screenshots are published) the
# metainfo lists each picture of screenshots.txt with its captions, the first as the default;
# without it, none.
#
#   cmake -D TEMPLATE=<metainfo.xml.in> -D LIST=<screenshots.txt> -D OUTPUT=<metainfo.xml>
#         [-D SCREENSHOT_URL=https://...] -P write_metainfo.cmake

function(write_metainfo template list output url)
  set(SCREENSHOTS "")
  if(url)
    string(REGEX REPLACE "/+$" "" url "${url}")
    file(STRINGS ${list} lines ENCODING UTF-8)
    set(type " type=\"default\"")
    string(APPEND SCREENSHOTS "  <screenshots>\n")
    foreach(line IN LISTS lines)
      string(REPLACE "|" ";" fields "${line}")
      list(GET fields 0 file)
      list(GET fields 1 caption)
      list(GET fields 2 caption_de)
      string(APPEND SCREENSHOTS "    <screenshot${type}>\n"
             "      <caption>${caption}</caption>\n"
             "      <caption xml:lang=\"de\">${caption_de}</caption>\n"
             "      <image type=\"source\" width=\"1366\" height=\"768\">${url}/${file}</image>\n"
             "    </screenshot>\n")
      set(type "")
    endforeach()
    string(APPEND SCREENSHOTS "  </screenshots>\n")
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  write_metainfo(${TEMPLATE} ${LIST} ${OUTPUT} "${SCREENSHOT_URL}")
endif()
