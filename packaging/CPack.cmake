# The Debian package of the installed program. `make package` builds it in a folder of its own,
# configured with -DPROVIANTOR_PACKAGED=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
# and without tests and benchmarks, then runs `cpack -G DEB` there.
set(CPACK_PACKAGE_NAME "proviantor")
set(CPACK_PACKAGE_VENDOR "Proviantor")
set(CPACK_PACKAGE_CONTACT "Proviantor maintainers <proviantor@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <mail address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plans a household's emergency stock of food and drinking water")
# The package's long description, in lines short enough for the Debian control file.
set(CPACK_PACKAGE_DESCRIPTION
    "Proviantor is a desktop program with a German user interface. It shows how\n"
    "many days the stored food (by its calories) and the stored drinking water\n"
    "would last a household, and what is still to be bought for a chosen number\n"
    "of weeks, on screen and as printable A4 lists. All data stays in one file\n"
    "in the user's home folder.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR "DEB")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps names the libraries the program links (Qt Widgets, Gui and Core, libharu, cairo,
# Pango with HarfBuzz and FriBidi, fontconfig, libical for the calendar file, the C++ runtime). Qt's platform plugins are only
# recommended by libqt6gui6, and without them the program cannot open a window; the fonts draw the
# emoji and symbols of its texts on screen (the fallback font the full-width plus sign), and
# print the names in the PDFs that the standard fonts cannot show: Nimbus Sans as Helvetica for
# Latin, Greek and Cyrillic, Noto for Hebrew, Arabic and Persian, Devanagari, Thai and the other
# scripts of fonts-noto-core, Droid Sans Fallback for Chinese and Japanese, Nanum for Korean,
# Symbola for emoji up to Unicode 10 in outlines. Qt's translations make its dialogs German.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-noto-color-emoji, fonts-symbola, fonts-droid-fallback, fonts-dejavu-core, fonts-urw-base35, fonts-noto-core, fonts-nanum, qt6-translations-l10n")
# On GTK desktops Qt opens the desktop's own file dialogs through this platform theme (KDE brings
# its own); without it the program uses Qt's file dialog.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme")

# A package is always the installed application: refuse to pack a development build.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
if(PROVIANTOR_PACKAGED)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "")
else()
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "message(FATAL_ERROR \"Configure the build with -DPROVIANTOR_PACKAGED=ON before packing it\")\n")
endif()

include(CPack)
