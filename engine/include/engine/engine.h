// The whole engine API in one include.
//
//   #include "engine/engine.h"
//   auto scene = engine::Scene::create();
#pragma once

#include "engine/action.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "engine/geometry.h"
#include "engine/gesture.h"
#include "engine/host.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/trace.h"
