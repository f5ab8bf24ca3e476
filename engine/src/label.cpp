// Labels: text rendered to a texture by the font backend.
#include "engine/label.h"

#include "engine/director.h"
#include "engine/texture.h"

namespace engine {

std::shared_ptr<Texture> EstimatingFontRenderer::render(const std::string& font, float size, const std::string& text) {
    (void)font;
    // Estimates the width from the byte count and rounds to the nearest pixel: "abc" at size 20
    // gives 36 by 24.
    const int w = int(float(text.size()) * size * 0.6f + 0.5f);
    const int h = int(size * 1.2f + 0.5f);
    // Empty text would have no width, so each side is at least one pixel.
    return std::make_shared<Texture>("label:" + text, w < 1 ? 1 : w, h < 1 ? 1 : h);
}

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return std::make_unique<Label>(text, font, size);
}

Label::Label(const std::string& text, const std::string& font, float size) : text_(text), font_(font), size_(size) {
    refresh();
}

void Label::setString(const std::string& text) {
    // Setting the same text again skips the render, so callers may do so every frame at little
    // cost.
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::refresh() { setTextureObject(Director::getInstance()->fonts().render(font_, size_, text_), {}); }

}  // namespace engine
