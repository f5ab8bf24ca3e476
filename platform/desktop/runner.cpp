// The desktop main loop: events, script, frame, shots, present.
#include "runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <SDL2/SDL.h>

#include "app_factory.h"
#include "command_line.h"
#include "demo_script.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_services.h"
#include "script_runner.h"
#include "trace_writer.h"

namespace desktop {
namespace {

class Host : public ScriptHost {
public:
    Host(engine::Director& d, engine::sdl::EventPump& pump, engine::sdl::SdlDisplay& display, std::string shots)
        : director_(d), pump_(pump), display_(display), shots_(std::move(shots)) {}

    engine::Director& director() override { return director_; }
    void background() override { pump_.enterBackground(); }
    void foreground() override { pump_.enterForeground(); }
    bool saveShot(const std::string& path, std::string* error) override { return display_.saveScreenshot(path, error); }
    void commandDone(const ScriptCommand& c, int index) override {
        if (shots_.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "/%04d", index + 1);
        const std::string path = shots_ + name + ".png";
        std::string error;
        if (display_.saveScreenshot(path, &error)) return;
        engine::log("cannot save %s: %s", path.c_str(), error.c_str());
        if (shotError_.empty()) shotError_ = "cannot save " + path + ": " + error;
    }
    // The first screenshot that could not be saved, if any: the run fails.
    const std::string& shotError() const { return shotError_; }

private:
    engine::Director& director_;
    engine::sdl::EventPump& pump_;
    engine::sdl::SdlDisplay& display_;
    std::string shots_;
    std::string shotError_;
};

}  // namespace

int run(int argc, char** argv, const ProgramInfo& program) {
    Options o;
    std::string error;
    if (!parseCommandLine(argc, argv, o, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), error.c_str(), usage(program.name).c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usage(program.name).c_str(), stdout);
        return 0;
    }

    std::optional<Script> script;
    if (!o.script.empty()) {
        script = loadScript(o.script, &error);
    } else if (o.demo) {
        script = parseScript(demoScript(), "demo", &error);
    }
    if ((!o.script.empty() || o.demo) && !script) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
        return 1;
    }

    // Headless runs get a silent device unless a driver was named: the
    // mixer still runs, so effects, channels and files are exercised.
    if (o.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    auto display = engine::sdl::SdlDisplay::open({o.width, o.height, o.headless, "Doctor"}, &error);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open a display: %s\nRun with --headless to play without one.\n",
                     program.name.c_str(), error.c_str());
        SDL_Quit();
        return 3;
    }

    std::error_code made;
    if (!o.shots.empty() && !std::filesystem::create_directories(o.shots, made) && made) {
        std::fprintf(stderr, "%s: cannot make the shots folder %s: %s\n", program.name.c_str(), o.shots.c_str(),
                     made.message().c_str());
        return 2;
    }

    TraceWriter writer;
    if (!o.trace.empty() && !writer.open(o.trace, &error)) {
        std::fprintf(stderr, "%s: cannot write the trace: %s\n", program.name.c_str(), error.c_str());
        return 2;
    }

    int exitCode = 0;
    {
        const std::string resources = o.resources.empty() ? program.resourceDir : o.resources;
        // Log lines reach the trace from the very start (no audio device, ...).
        std::vector<std::string> early;
        const int earlySink = engine::addLogSink([&](const std::string& line) { early.push_back(line); });
        engine::Director director(engine::sdl::makeServices(*display, resources, {true, o.audioChannels}));
        engine::removeLogSink(earlySink);
        if (!o.trace.empty()) director.trace().addSink([&](const engine::TraceEvent& e) { writer.write(e); });
        for (const auto& line : early) director.trace().emit("log", {{"text", line}});
        const int logSink =
            engine::addLogSink([&](const std::string& line) { director.trace().emit("log", {{"text", line}}); });

        director.setView(engine::View::create("Tutorial", {float(o.width), float(o.height)}));
        std::unique_ptr<engine::Application> app = makeApplication();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();

        engine::sdl::EventPump pump(director, *display);
        Host host(director, pump, *display, o.shots);
        std::optional<ScriptRunner> runner;
        if (script) runner.emplace(std::move(*script), host);

        const double fixed = 1.0 / 60.0;
        const bool fixedClock = o.headless;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        Uint64 nextTick = last;
        for (;;) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) pump.handle(e);
            if (pump.quitRequested()) break;

            double dt = fixed;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (!fixedClock) dt = double(now - last) / double(freq);
            last = now;

            if (runner) runner->beforeFrame();
            director.frame(float(dt));
            if (runner) {
                runner->afterFrame(dt);
                if (runner->finished()) {
                    if (runner->failed()) {
                        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), runner->error().c_str());
                        exitCode = 1;
                    }
                    break;
                }
            }
            display->present();
            if (o.headless && o.realtime) {
                nextTick += Uint64(fixed * double(freq));
                const Uint64 t = SDL_GetPerformanceCounter();
                if (nextTick > t) SDL_Delay(Uint32(double(nextTick - t) * 1000.0 / double(freq)));
                else nextTick = t;
            }
        }
        if (exitCode == 0 && !host.shotError().empty()) {
            std::fprintf(stderr, "%s: %s\n", program.name.c_str(), host.shotError().c_str());
            exitCode = 1;
        }
        engine::removeLogSink(logSink);
        app.reset();
    }
    display.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace desktop
