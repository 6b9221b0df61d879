#pragma once
// Icon files made from the one square program picture: the picture as PNG in other sizes, and the
// icon containers of Windows (.ico) and macOS (.icns), both of which hold PNG-compressed images.

#include <QByteArray>
#include <QImage>

#include <array>
#include <utility>
#include <vector>

namespace proviantor::icons {

// The sizes of the desktop icon theme's folders (share/icons/hicolor/<size>x<size>/apps). The
// picture is 256 pixels, so the 512-pixel icon is scaled up; the scalable icon serves every size.
inline constexpr std::array<int, 9> HICOLOR_SIZES{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The sizes in the Windows icon file: Explorer, task bar and title bar at the usual scalings.
inline constexpr std::array<int, 7> ICO_SIZES{16, 24, 32, 48, 64, 128, 256};

// The entries of the macOS icon file: type code and edge in pixels (the @2x types hold twice
// the edge of their point size). The picture is 256 pixels, so 512 and up are left out.
inline constexpr std::array<std::pair<const char*, int>, 8> ICNS_ENTRIES{{
    {"icp4", 16}, {"icp5", 32}, {"ic11", 32}, {"icp6", 64}, {"ic12", 64}, {"ic07", 128}, {"ic08", 256},
    {"ic13", 256}}};

// The picture scaled smoothly to size x size pixels, PNG-encoded; empty when it cannot be encoded.
QByteArray png_of_size(const QImage& picture, int size);

// A .ico file holding the picture in each of ICO_SIZES; empty when an image cannot be encoded.
QByteArray ico_file(const QImage& picture);

// A .icns file holding the picture for each of ICNS_ENTRIES; empty when an image cannot be encoded.
QByteArray icns_file(const QImage& picture);

}  // namespace proviantor::icons
