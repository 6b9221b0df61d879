# Installs a build into a fresh prefix and checks it as a Linux desktop and the program see it:
# the files in their places, the theme icons in their sizes, a valid desktop entry that names the
# installed program and icon, a manual page that renders without a warning, the resource lookup
# run from the installed bin folder, and a start of the installed program. Run with cmake -P and
#   -D SOURCE_DIR=<source> -D BUILD_DIR=<build> -D PREFIX=<folder to install into>
#   -D PROBE=<install_resource_probe> -D VALIDATE=<desktop-file-validate, or empty when missing>
#   -D APPSTREAMCLI=<appstreamcli, or empty when missing> -D VERSION=<the project's version>
#   -D GROFF=<groff, or empty when missing> -D MAN=<man, or empty when missing>
cmake_minimum_required(VERSION 3.25)

function(fail)
  list(JOIN ARGN "" message)
  message(FATAL_ERROR "${message}")
endfunction()

# A PNG file's width and height, from its IHDR chunk.
function(png_size file out_width out_height)
  file(READ ${file} header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a")
    fail("${file} is not a PNG file")
  endif()
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(${out_width} ${width} PARENT_SCOPE)
  set(${out_height} ${height} PARENT_SCOPE)
endfunction()

# The value of a key in the desktop entry's lines, empty when it is missing.
function(entry_value list_name key out)
  set(value "")
  foreach(line IN LISTS ${list_name})
    string(FIND "${line}" "${key}=" at)
    if(at EQUAL 0)
      string(LENGTH "${key}=" skip)
      string(SUBSTRING "${line}" ${skip} -1 value)
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --install failed:\n${out}")
endif()

# The files in their places.
set(program ${PREFIX}/bin/proviantor)
set(desktop_entry ${PREFIX}/share/applications/proviantor.desktop)
set(picture ${PREFIX}/share/proviantor/assets/icon.png)
foreach(file ${program} ${desktop_entry} ${picture})
  if(NOT EXISTS ${file} OR IS_DIRECTORY ${file})
    fail("not installed: ${file}")
  endif()
endforeach()
file(SHA256 ${picture} installed_hash)
file(SHA256 ${SOURCE_DIR}/assets/icon.png source_hash)
if(NOT installed_hash STREQUAL source_hash)
  fail("${picture} differs from assets/icon.png")
endif()

foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/proviantor.png)
  if(NOT EXISTS ${icon})
    fail("not installed: ${icon}")
  endif()
  png_size(${icon} width height)
  if(NOT width EQUAL size OR NOT height EQUAL size)
    fail("${icon} is ${width}x${height}")
  endif()
endforeach()

set(scalable_icon ${PREFIX}/share/icons/hicolor/scalable/apps/proviantor.svg)
if(NOT EXISTS ${scalable_icon})
  fail("not installed: ${scalable_icon}")
endif()
file(READ ${scalable_icon} svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=\"0 0 256 256\"")
  fail("${scalable_icon} is not a square SVG drawing")
endif()

# The desktop entry: valid without a single remark, and naming what was installed.
if(NOT VALIDATE)
  fail("desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${desktop_entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  fail("desktop-file-validate ${desktop_entry}:\n${out}")
endif()
file(STRINGS ${desktop_entry} entry_lines ENCODING UTF-8)
foreach(key Name Name[de] Comment Comment[de] Exec Icon Terminal)
  entry_value(entry_lines ${key} value)
  if(value STREQUAL "")
    fail("the desktop entry has no ${key}")
  endif()
  string(MAKE_C_IDENTIFIER "entry_${key}" name)  # entry_Comment[de] becomes entry_Comment_de_
  set(${name} "${value}")
endforeach()
if(entry_Comment STREQUAL entry_Comment_de_)
  fail("the desktop entry's German comment is the English one")
endif()
if(NOT entry_Terminal STREQUAL "false")
  fail("the desktop entry opens a terminal")
endif()
if(NOT EXISTS ${PREFIX}/bin/${entry_Exec})
  fail("the desktop entry starts ${entry_Exec}, which is not in bin/")
endif()
if(NOT EXISTS ${PREFIX}/share/icons/hicolor/256x256/apps/${entry_Icon}.png)
  fail("the desktop entry's icon ${entry_Icon} is not installed")
endif()

function(validate_metainfo file)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${file} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("appstreamcli validate ${file}:\n${out}")
  endif()
endfunction()

# The AppStream metainfo: valid, with the English and the German summary, this version as its
# newest release, and the installed desktop entry as what it launches.
set(metainfo ${PREFIX}/share/metainfo/org.example.proviantor.metainfo.xml)
if(NOT EXISTS ${metainfo})
  fail("not installed: ${metainfo}")
endif()
if(NOT APPSTREAMCLI)
  fail("appstreamcli is missing (Debian package appstream)")
endif()
validate_metainfo(${metainfo})
file(READ ${metainfo} meta)
foreach(pattern "<summary>[^<]+</summary>" "<summary xml:lang=\"de\">[^<]+</summary>"
        "<release version=\"${VERSION}\"" "<launchable type=\"desktop-id\">proviantor.desktop</launchable>")
  if(NOT meta MATCHES "${pattern}")
    fail("the metainfo lacks ${pattern}")
  endif()
endforeach()

# Told where the screenshots are published, the metainfo lists every shipped picture from there,
# still valid; each picture it names is in packaging/screenshots.
set(with_shots ${BUILD_DIR}/tests/install/metainfo-with-screenshots.xml)
execute_process(COMMAND ${CMAKE_COMMAND} -D TEMPLATE=${SOURCE_DIR}/packaging/org.example.proviantor.metainfo.xml.in
                        -D LIST=${SOURCE_DIR}/packaging/screenshots.txt -D OUTPUT=${with_shots}
                        -D SCREENSHOT_URL=https://example.org/proviantor/screenshots/
                        -P ${SOURCE_DIR}/packaging/write_metainfo.cmake RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("packaging/write_metainfo.cmake failed")
endif()
validate_metainfo(${with_shots})
file(READ ${with_shots} meta)
string(REGEX MATCHALL "https://example.org/proviantor/screenshots/[^<]+</image>" images "${meta}")
file(GLOB pictures ${SOURCE_DIR}/packaging/screenshots/*.png)
list(LENGTH images image_count)
list(LENGTH pictures picture_count)
if(NOT image_count EQUAL picture_count OR NOT meta MATCHES "<screenshot type=\"default\">")
  fail("the metainfo names ${image_count} screenshots, packaging/screenshots holds ${picture_count}:\n${meta}")
endif()
foreach(image IN LISTS images)
  string(REGEX REPLACE ".*/([^/<]+)</image>" "\\1" name "${image}")
  if(NOT EXISTS ${SOURCE_DIR}/packaging/screenshots/${name})
    fail("the metainfo names ${name}, which packaging/screenshots lacks")
  endif()
endforeach()

# The package's documentation: the copyright and the compressed changelog, whose newest entry is
# this version.
set(doc_dir ${PREFIX}/share/doc/proviantor)
if(NOT EXISTS ${doc_dir}/copyright OR NOT EXISTS ${doc_dir}/changelog.gz)
  fail("${doc_dir} lacks the copyright or changelog.gz")
endif()
execute_process(COMMAND gzip -dc ${doc_dir}/changelog.gz RESULT_VARIABLE rc OUTPUT_VARIABLE changelog ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT changelog MATCHES "^proviantor \\(${VERSION}\\) ")
  fail("${doc_dir}/changelog.gz does not begin with version ${VERSION}:\n${changelog}${err}")
endif()

# The manual page: compressed, rendered by groff (-k reads it as the UTF-8 it is) and by man
# without a single warning, in its German sections, naming this version, the data file and the
# printed lists.
set(manual_page ${PREFIX}/share/man/man1/proviantor.1.gz)
if(NOT EXISTS ${manual_page})
  fail("not installed: ${manual_page}")
endif()
if(NOT GROFF OR NOT MAN)
  fail("groff or man is missing (Debian packages groff-base and man-db)")
endif()
execute_process(COMMAND gzip -dc ${manual_page} OUTPUT_FILE ${BUILD_DIR}/tests/install/proviantor.1 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("${manual_page} is not a gzip file")
endif()
# -ww: every warning; -P-cbou: plain text, without bold and underlining by overstriking.
execute_process(COMMAND ${GROFF} -k -man -Tutf8 -ww -P-cbou ${BUILD_DIR}/tests/install/proviantor.1
                RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  fail("groff renders ${manual_page} with warnings (${rc}):\n${warnings}")
endif()
# As lintian reads it, and as a user shows it with `man -l`.
execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${manual_page}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  fail("man -l ${manual_page} warns (${rc}):\n${warnings}")
endif()
foreach(expected "\nBEZEICHNUNG\n       proviantor " "\nÜBERSICHT\n" "\nBESCHREIBUNG\n" "\nOPTIONEN\n"
        "\nDATEIEN\n" "\nEXIT-STATUS\n" "\nSIEHE AUCH\n" "-h, --help" "-v, --version" "Proviantor ${VERSION}"
        "~/.proviantor/data.json\n" "~/.proviantor/Einkaufsliste_JJJJ-MM-TT_HHMM.pdf" "~/.proviantor/Vorraete_JJJJ-MM-TT_HHMM.pdf")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    fail("the manual page lacks \"${expected}\":\n${page}")
  endif()
endforeach()

# The resource lookup of this build and of the packaged build, run from the installed bin folder.
file(COPY ${PROBE} DESTINATION ${PREFIX}/bin)
get_filename_component(probe_name ${PROBE} NAME)
execute_process(COMMAND ${PREFIX}/bin/${probe_name} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REAL_PATH ${picture} expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${expected}\n${expected}\n")
  fail("run from ${PREFIX}/bin, the program (its own build, then the packaged build) should find\n"
       "${expected}, found:\n${out}${err}")
endif()

# The installed program starts and runs until it is stopped: it gets through the constructor,
# whose desktop shortcut offer leaves its marker in the data folder of the (temporary) home.
set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
set(ENV{HOME} ${home})
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${program} TIMEOUT 4 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc MATCHES "timeout")
  fail("the installed program ended by itself (${rc}):\n${out}")
endif()
if(NOT EXISTS ${home}/.proviantor/.shortcut_asked)
  fail("the installed program did not get through its start")
endif()
