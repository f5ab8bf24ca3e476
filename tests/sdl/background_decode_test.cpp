// Decoding in the background: a texture has its header's size at once, its
// pixels by the time it is first drawn, and the frame is the one decoding on
// the spot draws. Damaged files are caught where they can be and shown as
// the checker where they cannot.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sdl/sdl_image_loader.h"
#include "engine/testing/damaged_files.h"
#include "sdl_fixture.h"

namespace {

using sdltest::SdlScene;

struct Placed {
    const char* image;
    engine::Vec2 at;
};

// On 256-pixel pages demo_pad.png (240 x 140) gets a texture of its own.
const Placed kImages[] = {
    {"demo_red.png", {50, 150}},  {"demo_green.png", {150, 150}}, {"demo_blue.png", {50, 50}},
    {"demo_pad.png", {330, 100}}, {"no_such.png", {150, 50}},     {"demo_star.png", {430, 40}},
};

std::vector<engine::Sprite*> place(SdlScene& s) {
    std::vector<engine::Sprite*> out;
    for (const Placed& p : kImages) {
        out.push_back(s.layer().addChild(engine::Sprite::create(p.image)));
        out.back()->setPosition(p.at);
    }
    return out;
}

class BackgroundDecode : public ::testing::TestWithParam<int> {};

TEST_P(BackgroundDecode, DrawsTheFrameDecodingOnTheSpotDraws) {
    const int pageSize = GetParam();
    SdlScene spot(480, 200, false, pageSize, false);
    const auto expected = place(spot);
    spot.frame();

    SdlScene later(480, 200, false, pageSize, true);
    const auto sprites = place(later);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& tex = *sprites[i]->texture();
        EXPECT_EQ(sprites[i]->contentSize(), expected[i]->contentSize()) << kImages[i].image;
        // A missing file has nothing to decode: its checker is there at once.
        EXPECT_EQ(tex.arePixelsPending(), !tex.isPlaceholder()) << kImages[i].image;
    }
    later.frame();
    for (auto* sprite : sprites) EXPECT_FALSE(sprite->texture()->arePixelsPending());
    EXPECT_EQ(later.framePixels(), spot.framePixels());
}

INSTANTIATE_TEST_SUITE_P(Pages, BackgroundDecode, ::testing::Values(0, 256),
                         [](const auto& info) { return info.param ? "Atlas" : "OwnTextures"; });

TEST(BackgroundDecodeDamage, AFileCutShortIsCaughtBeforeItGoesToTheBackground) {
    // corrupt.png keeps a whole header but no image end.
    SdlScene s(200, 200, false, 256, true);
    auto* sprite = s.layer().addChild(engine::Sprite::create("corrupt.png"));
    EXPECT_TRUE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64));
    EXPECT_EQ(s.logCount("missing image: corrupt.png (cannot decode: "), 1);
    EXPECT_EQ(s.logs.size(), 1u) << "one line names the file and says why";
}

// What a picture library that picks its decoder by content takes each
// fixture for: it would decode them, asking for gigabytes.
bool sniffedAs(const std::string& format, const std::string& bytes) {
    static const std::map<std::string, int (*)(SDL_RWops*)> kSniffers = {
        {"Gif", IMG_isGIF}, {"Jpeg", IMG_isJPG}, {"Svg", IMG_isSVG}, {"Pnm", IMG_isPNM}, {"Pcx", IMG_isPCX},
        {"Tiff", IMG_isTIF}, {"Ico", IMG_isICO}, {"Xpm", IMG_isXPM}, {"Lbm", IMG_isLBM}, {"Xcf", IMG_isXCF},
        {"Qoi", IMG_isQOI}, {"Webp", IMG_isWEBP}, {"Bmp", IMG_isBMP}};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    const bool is = kSniffers.at(format)(rw) != 0;
    SDL_RWclose(rw);
    return is;
}

TEST(BackgroundDecodeDamage, APictureOfAnotherFormatIsBrokenHoweverItsHeaderReads) {
    // orange.bmp: a whole 24 x 16 BMP that would decode; the others claim
    // 16384 to 65535 pixels a side in 20 to 150 bytes.
    auto pictures = engine::testing::foreignPictures();
    pictures.push_back({"Bmp", *sdltest::TestFiles().read("orange.bmp")});
    for (const auto& [format, bytes] : pictures) {
        ASSERT_TRUE(sniffedAs(format, bytes)) << format << ": the fixture is what it claims to be";
        for (bool background : {false, true}) {
            SdlScene s(200, 200, false, 256, background);
            s.files().made["picture"] = bytes;
            auto* sprite = s.layer().addChild(engine::Sprite::create("picture"));
            EXPECT_TRUE(sprite->texture()->isPlaceholder()) << format;
            EXPECT_FALSE(sprite->texture()->arePixelsPending()) << format;
            EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64)) << format;
            EXPECT_TRUE(s.director().textures().getDecoded("embedded", bytes)->isPlaceholder()) << format;
            s.frame();
            EXPECT_EQ(s.logs, (std::vector<std::string>{"missing image: picture (not a PNG file)",
                                                        "missing image: embedded (not a PNG file)"}))
                << format;
        }
    }
}

TEST(BackgroundDecodeDamage, ABodyThatWillNotDecodeShowsTheCheckerAtTheHeaderSize) {
    // damaged_body.png: the 120 x 60 header and image end of demo_green.png
    // around zeroed pixel data.
    for (int pageSize : {0, 256}) {
        SdlScene s(200, 200, false, pageSize, true);
        auto* sprite = s.layer().addChild(engine::Sprite::create("damaged_body.png"));
        sprite->setPosition(100, 100);
        EXPECT_EQ(sprite->contentSize(), engine::Size(120, 60));
        s.frame();
        EXPECT_EQ(s.logCount("cannot decode image damaged_body.png"), 1) << pageSize;
        // Checker squares of 8 pixels from the image's top-left at (40, 70).
        const sdltest::Rgba magenta = s.pixel(40 + 4, 70 + 4), black = s.pixel(40 + 12, 70 + 4);
        EXPECT_EQ(std::tie(magenta.r, magenta.g, magenta.b), std::make_tuple(255, 0, 255)) << pageSize;
        EXPECT_EQ(std::tie(black.r, black.g, black.b), std::make_tuple(0, 0, 0)) << pageSize;
        s.frame();
        EXPECT_EQ(s.logCount("cannot decode image"), 1) << "reported once";
    }
}

TEST(BackgroundDecodeDamage, AHeaderLargerThanAnyPictureDrawnIsRefusedBeforeDecoding) {
    // Pictures of these sizes went to the workers, or were decoded on the
    // spot, and took a gigabyte or more.
    const std::string green = *sdltest::TestFiles().read("demo_green.png");
    for (bool background : {false, true}) {
        for (uint32_t side : {16384u, 30000u, 60000u}) {
            SdlScene s(200, 200, false, 256, background);
            const std::string name = "huge_" + std::to_string(side) + ".png";
            s.files().made[name] = engine::testing::withPngSize(green, side, side);
            auto* sprite = s.layer().addChild(engine::Sprite::create(name));
            EXPECT_TRUE(sprite->texture()->isPlaceholder()) << name;
            EXPECT_FALSE(sprite->texture()->arePixelsPending()) << name;
            EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64)) << name;
            s.frame();
            ASSERT_EQ(s.logs.size(), 1u) << name;
            EXPECT_EQ(s.logs[0], "missing image: " + name + " (" + std::to_string(side) + " x " +
                                     std::to_string(side) + " is more than the 4096 x 4096 a picture may have)");
        }
    }
}

TEST(BackgroundDecodeDamage, AnEmbeddedPictureIsMeasuredToo) {
    SdlScene s(200, 200, false, 256, true);
    const std::string green = *sdltest::TestFiles().read("demo_green.png");
    engine::TextureCache& cache = s.director().textures();
    EXPECT_TRUE(cache.getDecoded("embedded", engine::testing::withPngSize(green, 5000, 10))->isPlaceholder());
    EXPECT_EQ(s.logCount("missing image: embedded (5000 x 10 is more"), 1);
}

TEST(BackgroundDecodeLifetime, PixelsOfImagesNotDrawnYetAreTakenInAsTheyArrive) {
    SdlScene s(480, 200, false, 256, true);
    const auto sprites = place(s);
    for (auto* sprite : sprites) sprite->setVisible(false);
    auto pending = [&] {
        return std::count_if(sprites.begin(), sprites.end(),
                             [](auto* sprite) { return sprite->texture()->arePixelsPending(); });
    };
    ASSERT_GT(pending(), 0);
    // Frames come and go while the workers decode; none draws the sprites.
    for (int frame = 0; frame < 2000 && pending() > 0; ++frame) {
        s.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pending(), 0);

    SdlScene spot(480, 200, false, 256, false);
    place(spot);
    spot.frame();
    for (auto* sprite : sprites) sprite->setVisible(true);
    s.frame();
    EXPECT_EQ(s.framePixels(), spot.framePixels());
}

// Pictures asked for while a screen is on show (a popup's) are decoded one
// at a time, each once the one before is up, so they are never all in
// memory decoded at once; a frame that draws them at once decodes the rest
// itself and shows them whole.
TEST(BackgroundDecodeLifetime, PicturesThatArriveWhileAScreenIsOnShowDecodeOneAtATime) {
    SdlScene s(480, 200, false, 0, true);
    s.director().setDrawEnabled(false);
    s.frame();
    const auto sprites = place(s);
    auto pending = [&] {
        return std::count_if(sprites.begin(), sprites.end(),
                             [](auto* sprite) { return sprite->texture()->arePixelsPending(); });
    };
    ASSERT_GT(pending(), 2);
    for (int frame = 0; frame < 2000 && pending() > 0; ++frame) {
        const auto before = pending();
        s.frame();
        ASSERT_GE(pending(), before - 1) << "frame " << frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(pending(), 0);

    // Drawn at once, the frame decodes those whose turn has not come.
    SdlScene spot(480, 200, false, 0, false);
    place(spot);
    spot.frame();
    SdlScene drawn(480, 200, false, 0, true);
    drawn.frame();
    place(drawn);
    drawn.frame();
    EXPECT_EQ(drawn.framePixels(), spot.framePixels());
}

TEST(BackgroundDecodeLifetime, TexturesDroppedBeforeTheirPixelsArriveGiveTheirSpaceBack) {
    SdlScene s(200, 200, false, 256, true);
    for (int round = 0; round < 20; ++round) {
        for (const Placed& p : kImages) s.layer().addChild(engine::Sprite::create(p.image))->removeFromParent();
        s.frame();  // sweeps the sprites before anything drew them
        s.director().textures().removeUnused();
    }
    auto& loader = static_cast<engine::sdl::SdlImageLoader&>(s.director().textures().loader());
    EXPECT_EQ(loader.atlas().livePages(), 0);
    EXPECT_EQ(s.director().textures().size(), 0u);
}

}  // namespace
