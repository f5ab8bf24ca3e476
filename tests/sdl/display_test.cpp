// Headless frames go to the software renderer, or to the GPU driver that
// SDL_RENDER_DRIVER names (the GL run of these tests), and never silently
// to another one.
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/sdl_display.h"

namespace {

TEST(HeadlessDisplay, DrawsOnTheRendererNamedOrTheSoftwareOne) {
    std::string error;
    auto display = engine::sdl::SdlDisplay::open({64, 48, true}, &error);
    ASSERT_TRUE(display) << error;
    EXPECT_TRUE(display->isHeadless());
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(display->renderer(), &info), 0) << SDL_GetError();
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    EXPECT_STREQ(info.name, named && *named ? named : "software");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display->renderer(), &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
}

TEST(HeadlessDisplay, ARenderDriverThatDoesNotExistIsRefused) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    std::string error;
    auto display = engine::sdl::SdlDisplay::open({64, 48, true}, &error);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // back to what the environment says
    EXPECT_FALSE(display);
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

}  // namespace
