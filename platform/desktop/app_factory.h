// The application the desktop program runs. Each program links one
// definition: the game's, or the engine demo scene's.
//
//   std::unique_ptr<engine::Application> app = makeApplication();
//   app->applicationDidFinishLaunching();
#pragma once

#include <memory>

#include "engine/application.h"

std::unique_ptr<engine::Application> makeApplication();
