// The platform's host, and the one that takes nothing when none is set.
#include "engine/host.h"

namespace engine {
namespace {

class NoHost : public Host {
public:
    bool sendText(const char*) override { return false; }
    bool requestAudioFocus() override { return false; }
};

std::unique_ptr<Host>& current() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

void setHost(std::unique_ptr<Host> host) { current() = std::move(host); }

Host& host() {
    static NoHost nobody;
    return current() ? *current() : nobody;
}

}  // namespace engine
