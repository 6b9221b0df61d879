// The icon files made from the program picture: PNGs in the theme's sizes, and the Windows and
// macOS containers read back entry by entry. The containers kept in packaging/ must be well-formed
// and show the current assets/icon.png.

#include "icon_files.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace proviantor::icons;

namespace {

struct Entry {
    std::string type;  // the .icns type code; empty in a .ico
    int declared = 0;  // the edge that the .ico directory states; 0 in a .icns
    QImage image;
};

std::uint32_t read_le(const QByteArray& data, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

std::uint32_t read_be32(const QByteArray& data, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

QImage decode_png(const QByteArray& data, qsizetype at, qsizetype length) {
    return QImage::fromData(data.mid(at, length), "PNG");
}

// The entries of a .ico file, or nothing when its structure is broken.
std::optional<std::vector<Entry>> read_ico(const QByteArray& file) {
    if (file.size() < 6 || read_le(file, 0, 2) != 0 || read_le(file, 2, 2) != 1) return std::nullopt;
    const qsizetype count = read_le(file, 4, 2);
    qsizetype expected_offset = 6 + 16 * count;
    if (file.size() < expected_offset) return std::nullopt;
    std::vector<Entry> entries;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        const int width = static_cast<std::uint8_t>(file[at]);
        const int height = static_cast<std::uint8_t>(file[at + 1]);
        if (width != height || read_le(file, at + 4, 2) != 1 || read_le(file, at + 6, 2) != 32) return std::nullopt;
        const qsizetype length = read_le(file, at + 8, 4);
        const qsizetype offset = read_le(file, at + 12, 4);
        if (offset != expected_offset || offset + length > file.size()) return std::nullopt;
        entries.push_back({"", width == 0 ? 256 : width, decode_png(file, offset, length)});
        expected_offset += length;
    }
    if (expected_offset != file.size()) return std::nullopt;
    return entries;
}

// The entries of a .icns file, or nothing when its structure is broken.
std::optional<std::vector<Entry>> read_icns(const QByteArray& file) {
    if (file.size() < 8 || !file.startsWith("icns") || read_be32(file, 4) != static_cast<std::uint32_t>(file.size()))
        return std::nullopt;
    std::vector<Entry> entries;
    for (qsizetype at = 8; at < file.size();) {
        if (at + 8 > file.size()) return std::nullopt;
        const qsizetype length = read_be32(file, at + 4);
        if (length < 8 || at + length > file.size()) return std::nullopt;
        entries.push_back({file.mid(at, 4).toStdString(), 0, decode_png(file, at + 8, length - 8)});
        at += length;
    }
    return entries;
}

// A square picture with a transparent margin around an opaque green square.
QImage test_picture() {
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(64, 64, 128, 128, QColor(44, 91, 58));
    return picture;
}

QImage program_picture() { return QImage(QStringLiteral(PROVIANTOR_SOURCE_DIR "/assets/icon.png")); }

QByteArray file_content(const char* path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether two images agree pixel for pixel within a small rounding difference per channel.
bool nearly_equal(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2)
                return false;
        }
    }
    return true;
}

// Checks that the entries are the picture in the sizes that ICO_SIZES or ICNS_ENTRIES list.
void expect_ico_entries(const std::vector<Entry>& entries, const QImage& picture) {
    ASSERT_EQ(entries.size(), ICO_SIZES.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(ICO_SIZES[i]);
        EXPECT_EQ(entries[i].declared, ICO_SIZES[i]);
        EXPECT_EQ(entries[i].image.size(), QSize(ICO_SIZES[i], ICO_SIZES[i]));
        EXPECT_TRUE(nearly_equal(entries[i].image, QImage::fromData(png_of_size(picture, ICO_SIZES[i]), "PNG")));
    }
}

void expect_icns_entries(const std::vector<Entry>& entries, const QImage& picture) {
    ASSERT_EQ(entries.size(), ICNS_ENTRIES.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [type, size] = ICNS_ENTRIES[i];
        SCOPED_TRACE(type);
        EXPECT_EQ(entries[i].type, type);
        EXPECT_EQ(entries[i].image.size(), QSize(size, size));
        EXPECT_TRUE(nearly_equal(entries[i].image, QImage::fromData(png_of_size(picture, size), "PNG")));
    }
}

}  // namespace

TEST(IconFiles, ScaledPngsKeepTheTransparentMarginAndTheOpaqueMiddle) {
    const QImage picture = test_picture();
    for (int size : HICOLOR_SIZES) {
        SCOPED_TRACE(size);
        const QImage scaled = QImage::fromData(png_of_size(picture, size), "PNG");
        ASSERT_EQ(scaled.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(scaled.pixel(0, 0)), 0);
        EXPECT_EQ(scaled.pixel(size / 2, size / 2), QColor(44, 91, 58).rgba());
    }
}

TEST(IconFiles, ContainersHoldThePictureInEverySize) {
    const QImage picture = test_picture();
    const std::optional<std::vector<Entry>> ico = read_ico(ico_file(picture));
    ASSERT_TRUE(ico) << "broken .ico structure";
    expect_ico_entries(*ico, picture);
    const std::optional<std::vector<Entry>> icns = read_icns(icns_file(picture));
    ASSERT_TRUE(icns) << "broken .icns structure";
    expect_icns_entries(*icns, picture);
}

TEST(IconFiles, KeptPlatformIconsShowTheCurrentProgramPicture) {
    // After a change of assets/icon.png: cmake --build <dir> --target proviantor_platform_icons
    const QImage picture = program_picture();
    ASSERT_FALSE(picture.isNull());
    const std::optional<std::vector<Entry>> ico = read_ico(file_content(PROVIANTOR_SOURCE_DIR "/packaging/windows/proviantor.ico"));
    ASSERT_TRUE(ico) << "packaging/windows/proviantor.ico is missing or broken";
    expect_ico_entries(*ico, picture);
    const std::optional<std::vector<Entry>> icns = read_icns(file_content(PROVIANTOR_SOURCE_DIR "/packaging/macos/Proviantor.icns"));
    ASSERT_TRUE(icns) << "packaging/macos/Proviantor.icns is missing or broken";
    expect_icns_entries(*icns, picture);
}
