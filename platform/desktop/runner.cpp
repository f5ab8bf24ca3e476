// The desktop program: the command line, the script and trace around the
// engine's frame loop.
#include "runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include <SDL2/SDL.h>

#include "app_factory.h"
#include "command_line.h"
#include "demo_script.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/sdl_game_loop.h"
#include "script_runner.h"
#include "trace_writer.h"

namespace desktop {
namespace {

class Host : public ScriptHost {
public:
    Host(engine::sdl::GameLoop& loop, std::string shots) : loop_(loop), shots_(std::move(shots)) {}

    engine::Director& director() override { return loop_.director(); }
    void background() override { loop_.events().enterBackground(); }
    void foreground() override { loop_.events().enterForeground(); }
    bool saveShot(const std::string& path, std::string* error) override { return loop_.saveFrame(path, error); }
    void commandDone(const ScriptCommand& c, int index) override {
        if (shots_.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "/%04d", index + 1);
        const std::string path = shots_ + name + ".png";
        std::string error;
        if (loop_.saveFrame(path, &error)) return;
        engine::log("cannot save %s: %s", path.c_str(), error.c_str());
        if (shotError_.empty()) shotError_ = "cannot save " + path + ": " + error;
    }
    // The first screenshot that could not be saved, if any: the run fails.
    const std::string& shotError() const { return shotError_; }

private:
    engine::sdl::GameLoop& loop_;
    std::string shots_;
    std::string shotError_;
};

// A switch set in the environment: "1" turns it on.
bool isOne(const char* value) { return value && std::string(value) == "1"; }

}  // namespace

int run(int argc, char** argv, const ProgramInfo& program) {
    Options o;
    std::string error;
    if (!parseCommandLine(argc, argv, o, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), error.c_str(), usage(program.name).c_str());
        return 2;
    }
    if (o.help) {
        // Help that could not be written (a full disk, a closed pipe) was not given.
        if (std::fputs(usage(program.name).c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "%s: cannot write the help: %s\n", program.name.c_str(), std::strerror(errno));
            return 1;
        }
        return 0;
    }
    const std::string resources = o.resources.empty() ? program.resourceDir : o.resources;
    if (!checkResourceFolder(resources, &error)) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
        return 2;
    }

    std::optional<Script> script;
    if (!o.script.empty()) {
        script = scripts::loadScript(o.script, &error);
    } else if (o.demo) {
        script = scripts::parseScript(demoScript(), "demo", &error);
    }
    if ((!o.script.empty() || o.demo) && !script) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
        return 1;
    }

    // Headless runs get a silent device unless a driver was named: the
    // mixer still runs, so effects, channels and files are exercised.
    if (o.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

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

    std::unique_ptr<engine::Application> app = makeApplication();
    // Log lines reach the trace from the very start (no audio device, ...).
    std::vector<std::string> early;
    int earlySink = engine::addLogSink([&](const std::string& line) { early.push_back(line); });
    int logSink = -1;
    engine::sdl::LoopOptions loopOptions;
    loopOptions.width = o.width;
    loopOptions.height = o.height;
    loopOptions.headless = o.headless;
    loopOptions.realtime = o.realtime;
    // Headless frames are drawn only for screenshots; this draws them all
    // (to check that skipping them changes nothing).
    loopOptions.drawEveryFrame = isOne(SDL_getenv("DOCTOR_DRAW_EVERY_FRAME"));
    // Start-up benchmarks time the program to its first frame on show: this
    // prints "presented" once that frame is presented and drawn (a pixel
    // read back waits for the drawing, as a screen's next frame would).
    engine::sdl::GameLoop* started = nullptr;
    if (isOne(SDL_getenv("DOCTOR_SAY_PRESENTED"))) {
        loopOptions.presented = [&started, said = false]() mutable {
            if (said || !started) return;
            said = true;
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(started->display().renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            std::puts("presented");
            std::fflush(stdout);
        };
    }
    loopOptions.resourceDir = resources;
    loopOptions.audio = {true, o.audioChannels};
    loopOptions.beforeLaunch = [&](engine::Director& director) {
        engine::removeLogSink(earlySink);
        earlySink = -1;
        if (!o.trace.empty()) director.trace().addSink([&](const engine::TraceEvent& e) { writer.write(e); });
        for (const auto& line : early) director.trace().emit("log", {{"text", line}});
        engine::Trace* trace = &director.trace();
        logSink = engine::addLogSink([trace](const std::string& line) { trace->emit("log", {{"text", line}}); });
    };
    std::optional<Host> host;
    std::optional<ScriptRunner> runner;
    if (script) {
        loopOptions.beforeFrame = [&] { runner->beforeFrame(); };
        loopOptions.afterFrame = [&](double dt) {
            runner->afterFrame(dt);
            return !runner->finished();
        };
    }

    auto loop = engine::sdl::GameLoop::start(*app, std::move(loopOptions), &error);
    if (earlySink >= 0) engine::removeLogSink(earlySink);
    if (!loop) {
        std::fprintf(stderr, "%s: cannot open a display: %s\nRun with --headless to play without one.\n",
                     program.name.c_str(), error.c_str());
        return 3;
    }
    started = loop.get();
    host.emplace(*loop, o.shots);
    if (script) runner.emplace(std::move(*script), *host);
    loop->run();

    int exitCode = 0;
    if (runner && runner->failed()) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), runner->error().c_str());
        exitCode = 1;
    }
    if (exitCode == 0 && !host->shotError().empty()) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), host->shotError().c_str());
        exitCode = 1;
    }
    engine::removeLogSink(logSink);
    app.reset();
    loop.reset();
    if (!writer.close(&error) && exitCode == 0) {
        std::fprintf(stderr, "%s: cannot write the trace: %s\n", program.name.c_str(), error.c_str());
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace desktop
