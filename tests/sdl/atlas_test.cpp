// Atlas pages: images share a page yet keep their own name, size and
// pixels; space comes back when they go; a device reset draws them again.
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include <SDL2/SDL_opengles2.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_texture.h"
#include "sdl_fixture.h"

namespace {

// A 200 x 200 frame whose images go onto 256-pixel pages: demo_pad.png
// (240 x 140) is more than half a page wide and gets a texture of its own.
class AtlasScene {
public:
    explicit AtlasScene(int pageSize = 256) {
        std::string error;
        display_ = engine::sdl::SdlDisplay::open({200, 200, true}, &error);
        if (!display_) std::abort();
        engine::setLogToStderr(false);
        engine::Services s;
        auto files = std::make_unique<sdltest::TestFiles>();
        engine::FileSource& f = *files;
        s.files = std::move(files);
        auto loader = std::make_unique<engine::sdl::SdlImageLoader>(*display_, f, pageSize);
        loader_ = loader.get();
        s.images = std::move(loader);
        auto r = std::make_unique<engine::sdl::SdlRenderer>(*display_);
        renderer_ = r.get();
        s.renderer = std::move(r);
        director_ = std::make_unique<engine::Director>(std::move(s));
        director_->setView(engine::View::create("Tutorial", {200, 200}));
        director_->view()->setDesignResolution(200, 200, engine::ResolutionPolicy::FixedHeight);
        auto scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create<engine::Layer>());
        director_->runWithScene(std::move(scene));
    }
    ~AtlasScene() {
        director_.reset();
        display_.reset();
        engine::setLogToStderr(true);
    }
    engine::Sprite* add(const char* image, engine::Vec2 at) {
        auto* s = layer_->addChild(engine::Sprite::create(image));
        s->setPosition(at);
        return s;
    }
    sdltest::Rgba pixel(int x, int y) {
        SDL_Surface* s = display_->readPixels();
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        sdltest::Rgba c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }

    std::unique_ptr<engine::sdl::SdlDisplay> display_;
    std::unique_ptr<engine::Director> director_;
    engine::sdl::SdlImageLoader* loader_ = nullptr;
    engine::sdl::SdlRenderer* renderer_ = nullptr;
    engine::Layer* layer_ = nullptr;
};

bool overlap(engine::Rect a, engine::Rect b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

TEST(Atlas, ImagesShareAPageAndKeepTheirOwnSize) {
    AtlasScene s;
    auto* red = s.add("demo_red.png", {50, 50});
    auto* green = s.add("demo_green.png", {150, 50});
    auto* missing = s.add("no_such.png", {50, 150});
    auto* pad = s.add("demo_pad.png", {150, 150});
    EXPECT_EQ(red->contentSize(), engine::Size(96, 96));
    EXPECT_EQ(green->contentSize(), engine::Size(120, 60));
    EXPECT_EQ(missing->contentSize(), engine::Size(64, 64));
    EXPECT_TRUE(missing->texture()->isPlaceholder());
    EXPECT_EQ(&red->texture()->page(), &green->texture()->page());
    EXPECT_EQ(&red->texture()->page(), &missing->texture()->page());
    EXPECT_FALSE(overlap(red->texture()->pixelRect(), green->texture()->pixelRect()));
    EXPECT_FALSE(overlap(red->texture()->pixelRect(), missing->texture()->pixelRect()));
    EXPECT_EQ(&pad->texture()->page(), pad->texture().get()) << "too big to share";

    // setTexture moves to another image of the page: size follows.
    green->setTexture("demo_star.png");
    EXPECT_EQ(green->contentSize(), engine::Size(32, 32));
    s.director_->frame(1 / 60.0f);
    EXPECT_EQ(s.renderer_->drawCallsLastFrame(), 2) << "the page, then the pad";
}

// Turned, mirrored and faded sprites, with and without pages.
std::vector<sdltest::Rgba> drawSample(int pageSize) {
    AtlasScene s(pageSize);  // one director at a time: sprites use the current one
    s.add("demo_red.png", {50, 50})->setRotation(30);
    s.add("demo_green.png", {150, 60})->setScale(-0.7f, 1.3f);
    s.add("demo_star.png", {60, 150})->setOpacity(128);
    s.director_->frame(1 / 60.0f);
    std::vector<sdltest::Rgba> out;
    for (int y = 0; y < 200; y += 3) {
        for (int x = 0; x < 200; x += 3) out.push_back(s.pixel(x, y));
    }
    return out;
}

TEST(Atlas, DrawsTheSamePixelsAsTexturesOfTheirOwn) {
    const auto shared = drawSample(256), alone = drawSample(0);
    int differ = 0, lit = 0;
    for (size_t i = 0; i < shared.size(); ++i) {
        const sdltest::Rgba a = shared[i], b = alone[i];
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        lit += b.r + b.g + b.b > 0;
    }
    EXPECT_GT(lit, 300);
    // The page's texture (192 pixels a side) is sampled a 16th of a texel
    // in (see SdlRenderer::drawTriangles): now and then a turned picture's
    // edge shows the next texel. A misplaced picture differs everywhere.
    EXPECT_LE(differ, lit / 200);
}

// A sprite that swaps its picture for another of the same size (a
// wardrobe's items) gives the old one back first: the new one takes its
// room, so the page's texture is neither grown nor made anew.
TEST(Atlas, APictureSwappedInTakesTheRoomOfTheOneItReplaces) {
    AtlasScene s;
    s.add("demo_green.png", {100, 40});  // keeps the page alive
    auto* item = s.add("demo_red.png", {100, 100});
    s.director_->frame(1 / 60.0f);
    const engine::Rect first = item->texture()->pixelRect();
    const engine::Texture* page = &item->texture()->page();
    for (const char* next : {"demo_blue.png", "demo_yellow.png", "demo_red.png"}) {
        item->setTexture(next);
        const auto* t = dynamic_cast<const engine::sdl::SdlTexture*>(item->texture().get());
        ASSERT_TRUE(t) << next;
        EXPECT_EQ(&t->page(), page) << next;
        EXPECT_EQ(t->pixelRect().origin, first.origin) << next;
        EXPECT_FALSE(t->uploadMakesTexture()) << next;
        s.director_->frame(1 / 60.0f);
    }
    EXPECT_EQ(s.director_->textures().size(), 2u) << "each picture swapped out went";
}

TEST(Atlas, DroppedImagesGiveTheirSpaceBack) {
    AtlasScene s;
    for (const char* image : {"demo_red.png", "demo_blue.png", "demo_yellow.png", "demo_green.png"}) {
        s.add(image, {100, 100})->removeFromParent();
    }
    s.director_->frame(1 / 60.0f);
    EXPECT_EQ(s.loader_->atlas().livePages(), 1);
    s.director_->textures().removeUnused();
    EXPECT_EQ(s.loader_->atlas().livePages(), 0);
    for (int round = 0; round < 20; ++round) {
        s.director_->textures().get("demo_red.png");
        s.director_->textures().get("demo_blue.png");
        s.director_->textures().removeUnused();
    }
    s.director_->textures().get("demo_red.png");
    EXPECT_EQ(s.loader_->atlas().livePages(), 1);
}

TEST(Atlas, DeviceResetUploadsEveryImageAgain) {
    AtlasScene s;
    s.add("demo_red.png", {50, 100});
    s.add("demo_blue.png", {150, 100});
    s.director_->frame(1 / 60.0f);
    const sdltest::Rgba red = s.pixel(50, 100), blue = s.pixel(150, 100);
    s.director_->textures().reloadAll();
    s.director_->frame(1 / 60.0f);
    const sdltest::Rgba red2 = s.pixel(50, 100), blue2 = s.pixel(150, 100);
    EXPECT_EQ(std::make_tuple(red.r, red.g, red.b), std::make_tuple(red2.r, red2.g, red2.b));
    EXPECT_EQ(std::make_tuple(blue.r, blue.g, blue.b), std::make_tuple(blue2.r, blue2.g, blue2.b));
}

}  // namespace

namespace {

struct Shown {
    const char* image;
    engine::Vec2 at;
};

// Two small pictures first, then four more, one too far out for what the
// page's texture first covered.
const Shown kFirstPictures[] = {{"demo_red.png", {50, 150}}, {"demo_star.png", {150, 170}}};
const Shown kLaterPictures[] = {{"demo_pad.png", {330, 100}},
                                {"demo_green.png", {150, 110}},
                                {"demo_blue.png", {50, 50}},
                                {"demo_yellow.png", {150, 40}}};

std::vector<engine::Sprite*> show(sdltest::SdlScene& s, const Shown* pictures, size_t count) {
    std::vector<engine::Sprite*> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(s.layer().addChild(engine::Sprite::create(pictures[i].image)));
        out.back()->setPosition(pictures[i].at);
    }
    return out;
}

SDL_Point textureSize(const engine::Texture& t) {
    SDL_Point size{0, 0};
    SDL_QueryTexture(static_cast<const engine::sdl::SdlTexture&>(t).handle(), nullptr, nullptr, &size.x, &size.y);
    return size;
}

// On a 1024-pixel page, decoded in the background so the later pictures go
// up while the frame is drawn, after the red one was already handed over.
TEST(Atlas, APageTextureStartsSmallAndGrowsKeepingItsPixels) {
    sdltest::SdlScene expected(480, 200, false, 0, false);
    show(expected, kFirstPictures, std::size(kFirstPictures));
    show(expected, kLaterPictures, std::size(kLaterPictures));
    expected.frame();

    sdltest::SdlScene s(480, 200, false, 1024, true);
    std::vector<engine::Sprite*> sprites = show(s, kFirstPictures, std::size(kFirstPictures));
    s.frame();
    const engine::Texture& page = sprites.front()->texture()->page();
    const SDL_Point first = textureSize(page);
    EXPECT_EQ(std::make_tuple(first.x, first.y), std::make_tuple(192, 128)) << "the two pictures, rounded up";

    for (engine::Sprite* later : show(s, kLaterPictures, std::size(kLaterPictures))) sprites.push_back(later);
    s.frame();
    for (const engine::Sprite* sprite : sprites) EXPECT_EQ(&sprite->texture()->page(), &page);
    const SDL_Point grown = textureSize(page);
    EXPECT_GT(grown.x * grown.y, first.x * first.y);
    EXPECT_LT(grown.x * grown.y, 1024 * 1024);
    EXPECT_EQ(s.framePixels(), expected.framePixels());

    // A device reset makes the page again, at the size it had grown to.
    s.director().textures().reloadAll();
    s.frame();
    EXPECT_EQ(textureSize(page).x * textureSize(page).y, grown.x * grown.y);
    EXPECT_EQ(s.framePixels(), expected.framePixels());
}

}  // namespace

namespace {

void uploadBlank(engine::sdl::SdlTexture& t) {
    t.upload(engine::sdl::UploadPixels::take(
        SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, engine::sdl::kUploadFormat)));
}

// An atlas of 1024-pixel pages (or `pageSize`) on a hidden display's
// renderer; no atlas when the display cannot open.
struct HiddenAtlas {
    explicit HiddenAtlas(int pageSize = 1024) {
        std::string error;
        display = engine::sdl::SdlDisplay::open({200, 200, true}, &error);
        if (display) atlas = std::make_unique<engine::sdl::SdlAtlas>(display->rendererHandle(), pageSize);
    }
    std::unique_ptr<engine::sdl::SdlDisplay> display;
    std::unique_ptr<engine::sdl::SdlAtlas> atlas;
};

// What a frame's upload budget is charged: the picture with its border, and
// the page's texture when this upload makes it or grows it (the new texture
// and the copy of the old one); such an upload gets a frame of its own.
TEST(Atlas, AnUploadCostsItsPageTheTextureItMakesOrGrows) {
    const HiddenAtlas hidden;
    ASSERT_TRUE(hidden.atlas);
    engine::sdl::SdlAtlas& atlas = *hidden.atlas;
    // 60 x 60 with a border of 2 is 64 x 64; two side by side fill 128 x 64.
    auto first = atlas.reserve("first", 60, 60), second = atlas.reserve("second", 60, 60);
    ASSERT_TRUE(first && second);
    const double own = 64.0 * 64.0, both = 128.0 * 64.0;
    EXPECT_EQ(first->uploadCost(), own + both) << "the page's texture is made for both";
    EXPECT_TRUE(first->uploadMakesTexture());
    uploadBlank(*first);
    EXPECT_EQ(second->uploadCost(), own) << "it fits on the texture made";
    EXPECT_FALSE(second->uploadMakesTexture());
    uploadBlank(*second);

    auto far = atlas.reserve("far", 300, 300);
    ASSERT_TRUE(far);
    const double farOwn = 304.0 * 304.0;
    EXPECT_GT(far->uploadCost(), farOwn + farOwn + both) << "a texture holding it, and the copy";
    EXPECT_TRUE(far->uploadMakesTexture());
    uploadBlank(*far);
    auto near = atlas.reserve("near", 60, 60);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->uploadCost(), own) << "room left on the grown texture";
    EXPECT_FALSE(near->uploadMakesTexture());
}

// How many of the GL context's framebuffers hold a texture (the bound one
// is left as it was).
int framebuffersHoldingATexture() {
    auto isFramebuffer = reinterpret_cast<PFNGLISFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glIsFramebuffer"));
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto getInteger = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"));
    auto attachment = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
        SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
    GLint bound = 0;
    getInteger(GL_FRAMEBUFFER_BINDING, &bound);
    int holding = 0;
    for (GLuint name = 1; name < 256; ++name) {
        if (!isFramebuffer(name)) continue;
        bind(GL_FRAMEBUFFER, name);
        GLint type = GL_NONE;
        attachment(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        holding += type == GL_TEXTURE;
    }
    bind(GL_FRAMEBUFFER, GLuint(bound));
    return holding;
}

// A page grows by drawing its old texture into a bigger one. SDL draws into
// a texture through a framebuffer it keeps for each texture size, and GL
// keeps a texture a framebuffer holds after it is deleted: left attached,
// every size a page grew to would keep a dead page's texture for good.
TEST(Atlas, AGrownPageLeavesNoFramebufferHoldingItsTexture) {
    const HiddenAtlas hidden;
    ASSERT_TRUE(hidden.atlas);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(hidden.display->renderer(), &info), 0);
    if (std::strcmp(info.name, "opengles2") != 0) GTEST_SKIP() << "framebuffers are the GL renderer's";
    auto first = hidden.atlas->reserve("first", 60, 60);
    ASSERT_TRUE(first);
    uploadBlank(*first);
    auto far = hidden.atlas->reserve("far", 300, 300);
    ASSERT_TRUE(far && &far->page() == &first->page() && far->uploadMakesTexture());
    uploadBlank(*far);
    SDL_RenderFlush(hidden.display->renderer());
    EXPECT_EQ(framebuffersHoldingATexture(), 0);
}

// A screen being built puts its pictures only on pages of its own, and
// takes its own copy of one it shares with the outgoing screen, so the old
// page goes whole with the old screen. Later pictures grow the screen's own
// page; an emptied page takes its texture with it.
TEST(Atlas, ANewScreenNeverGrowsThePagesOfTheOutgoingOne) {
    const HiddenAtlas hidden;
    ASSERT_TRUE(hidden.atlas);
    engine::sdl::SdlAtlas& atlas = *hidden.atlas;
    auto onPage = [&](const char* name, int side) {
        auto t = atlas.reserve(name, side, side);
        if (t) uploadBlank(*t);
        return t;
    };
    // The outgoing screen: 64 x 64 and 44 x 44 with their borders make a
    // 128 x 64 texture, a strip 20 pixels wide left at its right.
    auto old = onPage("old", 60), oldSmall = onPage("old small", 40);
    ASSERT_TRUE(old && oldSmall);
    EXPECT_FALSE(atlas.isOnAnEarlierScreensPage(*old)) << "no screen is being built";

    atlas.beginScreen();
    EXPECT_TRUE(atlas.isOnAnEarlierScreensPage(*old)) << "the new screen takes a copy of its own";
    auto tiny = atlas.reserve("tiny", 12, 12), big = atlas.reserve("big", 200, 200);
    ASSERT_TRUE(tiny && big);
    EXPECT_NE(&tiny->page(), &old->page()) << "even room the old texture covers would keep it alive";
    EXPECT_EQ(&tiny->page(), &big->page());
    EXPECT_FALSE(atlas.isOnAnEarlierScreensPage(*tiny));
    EXPECT_EQ(atlas.livePages(), 2);
    uploadBlank(*tiny);
    uploadBlank(*big);
    atlas.endScreenBuild();
    EXPECT_FALSE(atlas.isOnAnEarlierScreensPage(*old)) << "only a build takes copies";

    old.reset();
    oldSmall.reset();
    EXPECT_EQ(atlas.livePages(), 1) << "the outgoing screen's page went with its pictures";
    tiny.reset();

    auto later = atlas.reserve("later", 300, 300);
    ASSERT_TRUE(later);
    EXPECT_EQ(&later->page(), &big->page()) << "outside a build the screen's own page grows";
    EXPECT_TRUE(later->uploadMakesTexture());
    uploadBlank(*later);
    big.reset();
    later.reset();
    EXPECT_EQ(atlas.livePages(), 0);
    auto next = atlas.reserve("next", 60, 60);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->uploadMakesTexture()) << "no emptied page is kept with its texture";
}


// A large picture that arrives while a screen is on show (a popup's
// background) costs about its own size: it opens a page of its own rather
// than growing the screen's page, which would hold the old texture and the
// grown one at once. The pictures that arrive with it join that page while
// its texture is still to be made, so the popup draws in one call.
TEST(Atlas, ALargeLatePictureOpensAPageOfItsOwnThatItsCompanionsJoin) {
    const HiddenAtlas hidden(2048);
    ASSERT_TRUE(hidden.atlas);
    engine::sdl::SdlAtlas& atlas = *hidden.atlas;
    // The screen's page: a 384 x 256 texture with room left beside the HUD.
    atlas.beginScreen();
    auto screen = atlas.reserve("screen", 300, 200), hud = atlas.reserve("hud", 40, 40);
    ASSERT_TRUE(screen && hud);
    uploadBlank(*screen);
    uploadBlank(*hud);
    atlas.endScreenBuild();
    const SDL_Point before = textureSize(screen->page());

    auto background = atlas.reserve("popup background", 768, 1024);
    auto button = atlas.reserve("popup button", 40, 40);
    ASSERT_TRUE(background && button);
    EXPECT_NE(&background->page(), &screen->page());
    EXPECT_EQ(&button->page(), &background->page()) << "before room on the screen's texture";
    uploadBlank(*background);
    uploadBlank(*button);
    const SDL_Point popup = textureSize(background->page());
    EXPECT_LE(double(popup.x) * popup.y, 1.25 * 772 * 1028);
    EXPECT_EQ(std::make_tuple(textureSize(screen->page()).x, textureSize(screen->page()).y),
              std::make_tuple(before.x, before.y));

    // A small late picture with no room covered still grows the screen's
    // page, to draw in the same call as its neighbours.
    auto swapped = atlas.reserve("swapped", 200, 200);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(&swapped->page(), &screen->page());
}

}  // namespace

namespace {

// The texture cache hands a screen being built its own copy of a picture
// the screen before it shows, on the new screen's page; the old screen keeps
// drawing its own until it goes, and with it goes its page.
TEST(Atlas, AScreenBeingBuiltLoadsItsOwnCopyOfAPictureTheOldOneShows) {
    sdltest::SdlScene s(200, 200, false, 1024);
    engine::TextureCache& cache = s.director().textures();
    auto shownBefore = cache.get("demo_red.png");
    ASSERT_TRUE(engine::sdl::SdlAtlas::isOnPage(*shownBefore));

    cache.beginScreen();
    auto copy = cache.get("demo_red.png");
    EXPECT_NE(copy, shownBefore);
    EXPECT_NE(&copy->page(), &shownBefore->page());
    EXPECT_EQ(cache.get("demo_red.png"), copy) << "one copy a screen";
    s.frame();
    EXPECT_EQ(cache.get("demo_red.png"), copy) << "after its build the screen shares as before";

    const engine::Texture* oldPage = &shownBefore->page();
    shownBefore.reset();
    const auto& loader = static_cast<const engine::sdl::SdlImageLoader&>(cache.loader());
    EXPECT_EQ(loader.atlas().livePages(), 1) << "the old page went with the old copy";
    EXPECT_NE(&copy->page(), oldPage);
}

}  // namespace
