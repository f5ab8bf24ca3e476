// Scene changes.
#include "Screen.h"

#include "engine/director.h"

namespace doctor {

// Takes ownership: the caller's pointer is empty afterwards and the director receives the scene.
void replaceWith(std::unique_ptr<engine::Scene> scene, float fade) {
    engine::Director::getInstance()->replaceScene(std::move(scene), fade);
}

}  // namespace doctor
