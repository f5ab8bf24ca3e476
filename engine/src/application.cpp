// The application singleton.
#include "engine/application.h"

namespace engine {

// Keeps a pointer to the latest Application built, cleared when that same object is destroyed.
Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

}  // namespace engine
