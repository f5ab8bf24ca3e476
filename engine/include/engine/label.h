// Text labels from a TrueType font file. The text is rendered to a texture by
// the FontRenderer backend; without one, labels get a size estimate only.
//
//   auto* label = layer->addChild(engine::Label::create("120", "Arial.ttf", 40));
//   label->setString("119");
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.h"

namespace engine {

class FontRenderer {
public:
    virtual ~FontRenderer() = default;
    // Never null: a font that cannot be loaded gives an estimated empty box.
    virtual std::shared_ptr<Texture> render(const std::string& font, float size, const std::string& text) = 0;
    // Called after the GPU lost its textures, before labels render again:
    // nothing rendered before may be handed out any more.
    virtual void beginReload() {}
};

// Sizes text without drawing it (tests, headless runs without fonts).
class EstimatingFontRenderer : public FontRenderer {
public:
    std::shared_ptr<Texture> render(const std::string& font, float size, const std::string& text) override;
};

class Label : public Sprite {
public:
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size);
    Label(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    // Renders the text again (after the GPU lost its textures).
    void refresh();

    const char* kind() const override { return "Label"; }
    std::string imageName() const override { return {}; }

private:
    std::string text_, font_;
    float size_;
};

}  // namespace engine
