// The host: what the app around the game must do for it, each platform in
// its own way. The game hands it short texts (advertising commands) and
// asks it for the device's sound; it needs nothing back but whether the
// host took them. The Android app sets a host that calls its Java class; the
// desktop and the browser set none, and the host that takes nothing stands in.
//
//   class MyHost : public engine::Host { ... };
//   engine::setHost(std::make_unique<MyHost>());
//   const bool delivered = engine::host().sendText("LoadingChartboost");
#pragma once

#include <memory>

namespace engine {

class Host {
public:
    virtual ~Host() = default;
    // Hands `text` to the host; true once the host took it.
    virtual bool sendText(const char* text) = 0;
    // Asks the host for the device's sound; true once it was asked.
    virtual bool requestAudioFocus() = 0;
};

// The platform's host from now on; null puts back the host that takes nothing.
void setHost(std::unique_ptr<Host> host);
// The host set last, or the one that takes nothing.
Host& host();

}  // namespace engine
