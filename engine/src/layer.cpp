// Layers and scenes fill the visible area.
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

int Layer::buildDepth_ = 0;

Layer::Layer() { setAnchorPoint({0, 0}); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Scene::Scene() {
    setAnchorPoint({0, 0});
    visibleSize_ = Director::getInstance()->frameVisibleSize();
    setContentSize(visibleSize_);
}

}  // namespace engine
