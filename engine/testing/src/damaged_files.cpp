// PNG headers rewritten with a fixed checksum, headers of other formats
// claiming huge pictures, packed copies as descriptions embed them, MIDI.
#include "engine/testing/damaged_files.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include <zlib.h>

namespace engine::testing {
namespace {

// Builds short byte strings whose headers claim pictures of a chosen size while little or no pixel
// data follows. Each format has its own builder, which writes the fields in file order through the
// byte-order helpers, and foreignPictures gathers one result per format. The embedded functions
// send bytes through a zlib stream in pack and turn the result into base64 text. No state is kept
// between calls. Sizes are not checked against their fields, so a side too wide for its field
// loses its upper bits.
void putBigEndian(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
}

// Appends the low `bytes` bytes, lowest first: 30000 (0x7530) in two bytes becomes 0x30, 0x75,
// while 65536 in two bytes would become 0.
void putLittleEndian(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

// Works on its own copy of the picture. Input shorter than 33 bytes (8 + 4 + 4 + 13 + 4) comes
// back unchanged; the signature itself is not checked.
std::string withPngSize(std::string png, uint32_t width, uint32_t height) {
    // Signature (8), then the header chunk: length (4), "IHDR", 13 bytes of
    // data starting with width and height, and the CRC of type and data.
    if (png.size() < 33) return png;
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + 12);
    // The CRC covers the 17 bytes from offset 12 to 28, so it has to be computed after both sizes
    // are written. With the old value left in place, a reader that checks it would reject the
    // header before acting on the size.
    putBigEndian(png, 29, uint32_t(crc32(crc32(0, nullptr, 0), typeAndData, 17)));
    return png;
}

// The header is 14 + 40 = 54 bytes, so the pixel offset equals the file's length and no pixels
// follow. A negative size keeps its two's complement bits through the cast.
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

namespace {

void putBigEndian16(std::string& s, uint32_t v) {
    s.push_back(char((v >> 8) & 0xff));
    s.push_back(char(v & 0xff));
}

void appendBigEndian32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (24 - 8 * i)) & 0xff));
}

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

std::string gif(uint32_t side) {
    std::string s = "GIF89a";
    putLittleEndian(s, side, 2);
    putLittleEndian(s, side, 2);
    s += bytesOf({0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff});  // a global table of two colours
    // The image descriptor repeats the screen's size, so both places where a GIF states its size
    // agree.
    s += bytesOf({0x2c, 0, 0, 0, 0});
    putLittleEndian(s, side, 2);
    putLittleEndian(s, side, 2);
    return s + bytesOf({0, 2, 2, 0x44, 0x01, 0, 0x3b});
}

std::string jpeg(uint32_t side) {
    // The frame header's length of 17 counts itself: 2 + 1 + 2 + 2 + 1, then 3 bytes for each of
    // the three components.
    std::string s = bytesOf({0xff, 0xd8, 0xff, 0xc0, 0, 17, 8});
    putBigEndian16(s, side);
    putBigEndian16(s, side);
    s += bytesOf({3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    s += bytesOf({0xff, 0xda, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 0x3f, 0});
    return s + bytesOf({0, 0, 0, 0, 0xff, 0xd9});
}

std::string svg(uint32_t side) {
    const std::string n = std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\"><rect width=\"" + n +
           "\" height=\"" + n + "\"/></svg>";
}

std::string pcx(uint32_t side) {
    std::string s = bytesOf({10, 5, 1, 8, 0, 0, 0, 0});
    // PCX stores the last column and row rather than a size: 30000 is written as 29999 and read
    // back as 29999 - 0 + 1.
    putLittleEndian(s, side - 1, 2);
    putLittleEndian(s, side - 1, 2);
    putLittleEndian(s, 72, 2);
    putLittleEndian(s, 72, 2);
    s.append(48 + 1, '\0');  // palette, reserved
    s.push_back(1);          // planes
    putLittleEndian(s, side, 2);
    putLittleEndian(s, 1, 2);
    // The header has a fixed length of 128 bytes. 70 are written by now, so 58 zeros fill it
    // before the single run of data.
    return s + std::string(128 - s.size(), '\0') + bytesOf({0xc1, 0});
}

std::string tiff(uint32_t side) {
    std::string s = "II*";
    s.push_back(0);
    putLittleEndian(s, 8, 4);
    // Each row is tag, type, value, in the ascending tag order TIFF asks for. The strip's byte
    // count is side * side, which fits 32 bits up to a side of 65535; 30000 gives 900000000.
    const uint32_t tags[][3] = {{256, 4, side}, {257, 4, side}, {258, 3, 8},    {259, 3, 1},
                                {262, 3, 1},    {273, 4, 200},  {277, 3, 1},    {278, 4, side},
                                {279, 4, side * side}};
    putLittleEndian(s, uint32_t(std::size(tags)), 2);
    for (const auto& t : tags) {
        putLittleEndian(s, t[0], 2);
        putLittleEndian(s, t[1], 2);
        putLittleEndian(s, 1, 4);
        // Four bytes serve both types: in little-endian order a 16-bit value (type 3) lies in the
        // first two bytes and zeros fill the rest.
        putLittleEndian(s, t[2], 4);
    }
    putLittleEndian(s, 0, 4);
    return s + std::string(16, '\0');
}

std::string ico(uint32_t side) {
    // The directory has one byte each for width and height, and 0 there stands for 256. The large
    // side is therefore stated only in the bitmap header, which starts at 6 + 16 = 22.
    std::string s = bytesOf({0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0});
    putLittleEndian(s, 40, 4);  // the picture's size, its header alone
    putLittleEndian(s, 22, 4);  // where it starts
    putLittleEndian(s, 40, 4);
    putLittleEndian(s, side, 4);
    putLittleEndian(s, side * 2, 4);  // colours and mask, one above the other
    putLittleEndian(s, 1, 2);
    putLittleEndian(s, 32, 2);
    return s + std::string(24, '\0');
}

std::string xpm(uint32_t side) {
    const std::string n = std::to_string(side);
    // The first string promises n rows of n characters, yet one row of four follows.
    return "/* XPM */\nstatic char *huge[] = {\n\"" + n + " " + n + " 1 1\",\n\"a c #ff0000\",\n\"aaaa\"\n};\n";
}

std::string lbm(uint32_t side) {
    std::string body = "ILBMBMHD";
    appendBigEndian32(body, 20);
    putBigEndian16(body, side);
    putBigEndian16(body, side);
    body += bytesOf({0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 1});
    putBigEndian16(body, side);
    putBigEndian16(body, side);
    body += "BODY";
    appendBigEndian32(body, 4);
    body += bytesOf({0x81, 0, 0x81, 0});
    std::string s = "FORM";
    // The form's length leaves out its own 8 bytes but includes the "ILBM" type, so it can only be
    // written once the body is complete.
    appendBigEndian32(s, uint32_t(body.size()));
    return s + body;
}

std::string xcf(uint32_t side) {
    // The explicit length of 14 keeps the closing zero byte, at which a plain C string would stop.
    std::string s("gimp xcf file\0", 14);
    appendBigEndian32(s, side);
    appendBigEndian32(s, side);
    appendBigEndian32(s, 0);  // RGB
    return s + std::string(12, '\0');
}

std::string qoi(uint32_t side) {
    std::string s = "qoif";
    appendBigEndian32(s, side);
    appendBigEndian32(s, side);
    return s + bytesOf({4, 0, 0, 0, 0, 0, 0, 0, 0, 1});
}

std::string webp(uint32_t side) {
    // Lossless: a side of at most 16384, in 14 bits each, less one.
    const uint32_t sizes = (side - 1) | ((side - 1) << 14);
    std::string chunk = "VP8L";
    // The chunk's length of 5 is the signature byte and the four size bytes. The padding byte is
    // left out here but counted in the RIFF length: 4 + 14 = 18.
    putLittleEndian(chunk, 5, 4);
    chunk.push_back(0x2f);
    putLittleEndian(chunk, sizes, 4);
    chunk.push_back(0);  // padding to an even size
    std::string s = "RIFF";
    putLittleEndian(s, uint32_t(4 + chunk.size()), 4);
    return s + "WEBP" + chunk;
}

// Feeds one piece of input to a stream that the caller has initialised and will end, so several
// calls can continue the same stream. `size` must fit zlib's 32-bit uInt.
std::string pack(z_stream& zs, const char* data, size_t size, int flush) {
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    char buf[16384];
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        // A completely filled buffer may mean that more output is pending, so the loop goes on
        // until deflate leaves room. By then it has taken all the input and done what `flush`
        // asks.
        deflate(&zs, flush);
        out.append(buf, sizeof buf - zs.avail_out);
    } while (zs.avail_out == 0);
    return out;
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast through uint8_t stops a negative char from spreading its sign over the other
        // bytes of the group.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(digits[(v >> 18) & 63]);
        out.push_back(digits[(v >> 12) & 63]);
        // A short last group is padded to four characters: the single byte "M" (77) gives digits
        // 19 and 16, hence "TQ==".
        out.push_back(i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? digits[v & 63] : '=');
    }
    return out;
}

}  // namespace

// Most sides are 30000, some 900 million pixels. GIF takes 65535, the most its 16-bit fields hold,
// and WebP 16384, the most its 14 bits hold.
std::vector<ForeignPicture> foreignPictures() {
    return {
        {"Gif", gif(65535)},   {"Jpeg", jpeg(30000)}, {"Svg", svg(30000)}, {"Pnm", "P6\n30000 30000\n255\n"},
        {"Pcx", pcx(30000)},   {"Tiff", tiff(30000)}, {"Ico", ico(30000)}, {"Xpm", xpm(30000)},
        {"Lbm", lbm(30000)},   {"Xcf", xcf(30000)},   {"Qoi", qoi(30000)}, {"Webp", webp(16384)},
        {"Bmp", bmpHeader(30000, 30000)},
    };
}

std::string embedded(const std::string& bytes) {
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    const std::string packed = pack(zs, bytes.data(), bytes.size(), Z_FINISH);
    deflateEnd(&zs);
    return base64(packed);
}

// Packs the zeros in pieces of at most 1 MiB, so memory does not grow with the unpacked size. For
// 0 the loop never runs and the result is an empty string.
std::string embeddedZeros(size_t unpackedBytes) {
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    const std::string zeros(1 << 20, '\0');
    std::string packed;
    for (size_t left = unpackedBytes; left > 0;) {
        const size_t n = std::min(left, zeros.size());
        left -= n;
        // Only the last piece finishes the stream: 2.5 MiB goes in as 1, 1 and 0.5 MiB, and the
        // 0.5 carries Z_FINISH.
        packed += pack(zs, zeros.data(), n, left ? Z_NO_FLUSH : Z_FINISH);
    }
    deflateEnd(&zs);
    return base64(packed);
}

std::string midiFile() {
    std::string s = "MThd";
    appendBigEndian32(s, 6);
    s += bytesOf({0, 0, 0, 1, 0, 96});
    s += "MTrk";
    // The track claims 1000 bytes while 8 follow, so the data ends inside the chunk.
    appendBigEndian32(s, 1000);
    return s + bytesOf({0, 0x90, 60, 100, 0x60, 0x80, 60, 0});
}

}  // namespace engine::testing
