// PNG headers rewritten with a fixed checksum, BMP headers without pixels.
#include "engine/testing/damaged_files.h"

#include <zlib.h>

namespace engine::testing {
namespace {

void putBigEndian(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
}

void putLittleEndian(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string withPngSize(std::string png, uint32_t width, uint32_t height) {
    // Signature (8), then the header chunk: length (4), "IHDR", 13 bytes of
    // data starting with width and height, and the CRC of type and data.
    if (png.size() < 33) return png;
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + 12);
    putBigEndian(png, 29, uint32_t(crc32(crc32(0, nullptr, 0), typeAndData, 17)));
    return png;
}

std::string bmpHeader(int32_t width, int32_t height) {
    std::string s = "BM";
    putLittleEndian(s, 54, 4);           // file size
    putLittleEndian(s, 0, 4);            // reserved
    putLittleEndian(s, 54, 4);           // where the pixels start
    putLittleEndian(s, 40, 4);           // info header size
    putLittleEndian(s, uint32_t(width), 4);
    putLittleEndian(s, uint32_t(height), 4);
    putLittleEndian(s, 1, 2);   // planes
    putLittleEndian(s, 24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) putLittleEndian(s, 0, 4);  // no compression, sizes, palette
    return s;
}

}  // namespace engine::testing
