// Damaged copies of asset files, made where a test runs so no large or odd
// file is kept in the repository.
//
//   std::string huge = engine::testing::withPngSize(*files.read("bg.png"), 30000, 30000);
//   std::string bmp = engine::testing::bmpHeader(60000, 60000);   // 54 bytes, no pixels
#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

// The PNG file `png` with only the width and height of its header changed
// (and the header's checksum made right again, so a decoder believes it).
std::string withPngSize(std::string png, uint32_t width, uint32_t height);

// The headers of a 24-bit BMP file declaring `width` x `height`, with no
// pixels after them.
std::string bmpHeader(int32_t width, int32_t height);

}  // namespace engine::testing
