// Damaged copies of asset files, made where a test runs so no large or odd
// file is kept in the repository.
//
//   std::string huge = engine::testing::withPngSize(*files.read("bg.png"), 30000, 30000);
//   std::string bmp = engine::testing::bmpHeader(60000, 60000);   // 54 bytes, no pixels
//   for (const auto& p : engine::testing::foreignPictures()) write(p.format, p.bytes);
//   std::string plist = "<key>textureImageData</key><string>" + engine::testing::embedded(bytes) + "</string>";
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// The PNG file `png` with only the width and height of its header changed
// (and the header's checksum made right again, so a decoder believes it).
std::string withPngSize(std::string png, uint32_t width, uint32_t height);

// The headers of a 24-bit BMP file declaring `width` x `height`, with no
// pixels after them.
std::string bmpHeader(int32_t width, int32_t height);

// A small file of a picture format other than PNG whose header claims a
// huge picture: a decoder that read it would ask for gigabytes.
struct ForeignPicture {
    const char* format;  // a word, as in a test's name: "Gif", "Jpeg", ...
    std::string bytes;
};
// One of every format a picture library commonly recognises by content.
std::vector<ForeignPicture> foreignPictures();

// `bytes` as a particle description embeds its texture: zlib-packed, then
// base64.
std::string embedded(const std::string& bytes);

// What embedded() makes of `unpackedBytes` zero bytes, without holding them:
// 64 MB take 90 KB.
std::string embeddedZeros(size_t unpackedBytes);

// A standard MIDI file cut short: its one track claims 1000 bytes and holds
// two notes (a synthesizer given it loops on the missing end for ever).
std::string midiFile();

}  // namespace engine::testing
