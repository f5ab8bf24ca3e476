// The headless SDL director of the backend tests.
#include "sdl_fixture.h"

#include "engine/sdl/sdl_font_renderer.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_mixer_audio.h"

namespace sdltest {

SdlScene::SdlScene(int w, int h, bool audio, int atlasPageSize, bool decodeInBackground) {
    std::string error;
    display_ = engine::sdl::SdlDisplay::open({w, h, true}, &error);
    // A constructor cannot return a failure, and everything below needs the display, so the test
    // program ends here.
    if (!display_) std::abort();
    engine::setLogToStderr(false);
    // The sink captures this, so the destructor has to remove it before logs goes away.
    sink_ = engine::addLogSink([this](const std::string& line) { logs.push_back(line); });
    engine::Services s;
    auto files = std::make_unique<TestFiles>();
    files_ = files.get();
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so f and
    // files_ stay valid for the loaders, which take f after the move.
    engine::FileSource& f = *files;
    s.files = std::move(files);
    s.images = std::make_unique<engine::sdl::SdlImageLoader>(*display_, f, atlasPageSize, decodeInBackground);
    s.fonts = std::make_unique<engine::sdl::SdlFontRenderer>(*display_, f);
    auto r = std::make_unique<engine::sdl::SdlRenderer>(*display_);
    renderer_ = r.get();
    s.renderer = std::move(r);
    if (audio) s.audio = engine::sdl::openAudio(f, 4);
    director_ = std::make_unique<engine::Director>(std::move(s));
    director_->setView(engine::View::create("Tutorial", {float(w), float(h)}));
    director_->view()->setDesignResolution(float(w), float(h), engine::ResolutionPolicy::FixedHeight);
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create<engine::Layer>();
    layer_ = layer.get();
    scene->addChild(std::move(layer));
    director_->runWithScene(std::move(scene));
}

// The director goes before the display because its image loader, font renderer and renderer were
// built on that display. The sink goes after both, so lines logged during teardown still find logs
// alive.
SdlScene::~SdlScene() {
    if (pixels_) SDL_FreeSurface(pixels_);
    director_.reset();
    display_.reset();
    engine::removeLogSink(sink_);
    engine::setLogToStderr(true);
}

// Each call reads the whole frame back again, so it shows what is drawn now. The surface is kept
// until the next call or the destructor frees it.
Rgba SdlScene::pixel(int x, int y) {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = display_->readPixels();
    const auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<Uint8> SdlScene::framePixels() {
    SDL_Surface* s = display_->readPixels();
    if (!s) return {};
    std::vector<Uint8> out;
    for (int y = 0; y < s->h; ++y) {
        // Rows start pitch bytes apart, which may be more than w * 4; copying row by row leaves
        // any padding out. A 200 x 200 frame gives 160000 bytes.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

int SdlScene::logCount(const std::string& start) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so the text
    // further in does not count.
    for (const auto& l : logs) n += l.rfind(start, 0) == 0;
    return n;
}

}  // namespace sdltest
