// One screen's start on SDL's GLES2 renderer, in a process of its own as the
// bare yardstick (bare_upload) is: the old screen runs a second, then a tap's
// frame builds the new one and its fade plays, every frame drawn and
// presented. Prints one line per frame, "build update draw present" in ms:
// first the old screen's last frame before the tap, then every frame from
// the tap's to the end of the fade. Needs the X server of DOCTOR_GL_DISPLAY.
//
//   game_start Level2        (a name of screenStarts())
//
// Exit status 2 for an unknown name, 3 when a frame of the fade drew nothing.
#include <cstdio>
#include <vector>

#include <SDL2/SDL.h>

#include "phone.h"
#include "screen_starts.h"

namespace {

double milliseconds(Uint64 from, Uint64 to) { return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

}  // namespace

int main(int argc, char** argv) {
    const bench::ScreenStart* s = argc == 2 ? bench::screenStart(argv[1]) : nullptr;
    if (!s) {
        std::fprintf(stderr, "usage: %s SCREEN (Title, LevelSelect, Level1, ...)\n", argv[0]);
        return 2;
    }
    bench::Phone::Options o;
    o.renderDriver = "opengles2";
    bench::Phone phone(o);
    engine::Director& d = phone.director();
    d.runWithScene(s->from());
    for (int i = 0; i < 59; ++i) {
        d.frame(1 / 60.0f);
        phone.display().present();
    }
    // The director's own frame, its draw taken out to be timed apart.
    d.setDrawEnabled(false);
    std::vector<bench::FrameParts> frames;
    const int count = int(s->fade * 60) + 2;
    for (int i = -1; i < count; ++i) {
        bench::FrameParts f;
        Uint64 t = SDL_GetPerformanceCounter();
        auto lap = [&t] {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double ms = milliseconds(t, now);
            t = now;
            return ms;
        };
        // The tap's frame: the screen is built in it, as a touch handler does.
        if (i == 0) {
            d.replaceScene(s->to(), s->fade);
            f.build = lap();
        }
        d.frame(1 / 60.0f);
        f.update = lap();
        d.draw();
        f.draw = lap();
        const bool drawn = phone.renderer().drawCallsLastFrame() > 0;
        phone.display().present();
        f.present = lap();
        if (!drawn) return 3;
        frames.push_back(f);
    }
    for (const bench::FrameParts& f : frames) std::printf("%.4f %.4f %.4f %.4f\n", f.build, f.update, f.draw, f.present);
    return 0;
}
