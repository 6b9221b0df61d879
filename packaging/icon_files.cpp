#include "icon_files.h"

#include <QBuffer>

#include <cstdint>

namespace proviantor::icons {

namespace {

void append_le16(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void append_le32(QByteArray& out, std::uint32_t value) {
    append_le16(out, value & 0xFFFF);
    append_le16(out, value >> 16);
}

void append_be32(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

QByteArray png_of_size(const QImage& picture, int size) {
    // Premultiplied alpha keeps the smooth scaling from bleeding the colour of transparent pixels.
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    if (scaled.isNull() || !buffer.open(QIODevice::WriteOnly) || !scaled.save(&buffer, "PNG")) return {};
    return png;
}

QByteArray ico_file(const QImage& picture) {
    std::vector<QByteArray> images;
    for (int size : ICO_SIZES) {
        images.push_back(png_of_size(picture, size));
        if (images.back().isEmpty()) return {};
    }
    // Header (reserved, type 1 = icon, count), one 16-byte directory entry per image, then the images.
    QByteArray out;
    append_le16(out, 0);
    append_le16(out, 1);
    append_le16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = ICO_SIZES[i];
        const char edge = static_cast<char>(size >= 256 ? 0 : size);  // 0 stands for 256
        out.append(edge);
        out.append(edge);
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        append_le16(out, 1);   // colour planes
        append_le16(out, 32);  // bits per pixel
        append_le32(out, static_cast<std::uint32_t>(images[i].size()));
        append_le32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images) out.append(image);
    return out;
}

QByteArray icns_file(const QImage& picture) {
    // "icns" and the file's length, then per entry its type code, its length (header included)
    // and the PNG data; all numbers big-endian.
    QByteArray entries;
    for (const auto& [type, size] : ICNS_ENTRIES) {
        const QByteArray png = png_of_size(picture, size);
        if (png.isEmpty()) return {};
        entries.append(type, 4);
        append_be32(entries, 8 + static_cast<std::uint32_t>(png.size()));
        entries.append(png);
    }
    QByteArray out("icns");
    append_be32(out, 8 + static_cast<std::uint32_t>(entries.size()));
    out.append(entries);
    return out;
}

}  // namespace proviantor::icons
