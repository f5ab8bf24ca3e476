// The application: one per process, reached as the application singleton.
// The platform calls its handlers; the game derives from it.
//
//   class GameApp : public engine::Application {
//       bool applicationDidFinishLaunching() override { ...; return true; }
//       void applicationDidEnterBackground() override { ... }
//       void applicationWillEnterForeground() override { ... }
//       void applicationAudioFocusChanged(bool gained) override { ... }
//       void initGLContextAttrs() override { ... }
//       std::vector<std::string> firstScreenPictures() const override { return {"title_bg.png"}; }
//   };
#pragma once

#include <string>
#include <vector>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Another app or a call took the device's sound (false) or gave it back
    // (true); the platform asks for it when the game's sound starts.
    virtual void applicationAudioFocusChanged(bool gained) {}
    virtual void initGLContextAttrs() {}
    // The pictures the first screen shows: the platform starts decoding them
    // while it opens the display, before the application launches.
    virtual std::vector<std::string> firstScreenPictures() const { return {}; }

private:
    static Application* instance_;
};

}  // namespace engine
