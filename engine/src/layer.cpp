// Layers and scenes fill the visible area.
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

Layer::Layer() { anchor_ = {0, 0}; }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Scene::Scene() {
    anchor_ = {0, 0};
    setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace engine
