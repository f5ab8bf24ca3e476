// The desktop program's application: the game.
#include <memory>

#include "GameApp.h"
#include "app_factory.h"

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<GameApp>(); }
