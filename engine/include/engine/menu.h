// Menus of image buttons. A menu swallows a touch that begins on one of its
// enabled, visible items; release on the selected item activates it. A
// touch cancelled or dropped unselects the item and activates nothing.
//
//   auto gear = engine::MenuItemImage::create("Button_setting.png", "Button_setting.png",
//                                             [this](engine::Node* sender) { settings_Action(sender); });
//   auto* item = gear.get();
//   auto* menu = layer->addChild(engine::Menu::create(std::move(gear)), 10);
//   item->setEnabled(false);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class MenuItemImage : public Sprite {
public:
    using Callback = std::function<void(Node* sender)>;

    static std::unique_ptr<MenuItemImage> create(std::string_view normal, std::string_view selected,
                                                 Callback callback);
    MenuItemImage(std::string_view normal, std::string_view selected, Callback callback);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setNormalImage(std::string_view image);
    const std::string& normalImage() const { return normal_; }
    const std::string& selectedImage() const { return selected_; }
    void select();
    void unselect();
    bool isSelected() const { return selectedState_; }
    void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    const char* kind() const override { return "MenuItemImage"; }
    std::string imageName() const override { return normal_; }

private:
    std::string normal_, selected_;
    Callback callback_;
    bool enabled_ = true;
    bool selectedState_ = false;
};

class Menu : public Node {
public:
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<MenuItemImage>> items);
    template <class... I>
    static std::unique_ptr<Menu> create(std::unique_ptr<MenuItemImage> first, I&&... rest) {
        std::vector<std::unique_ptr<MenuItemImage>> v;
        v.push_back(std::move(first));
        (v.push_back(std::forward<I>(rest)), ...);
        return create(std::move(v));
    }
    Menu();
    const char* kind() const override { return "Menu"; }

private:
    MenuItemImage* itemAt(Vec2 worldPoint);
    bool onBegan(Vec2 p);
    void onMoved(Vec2 p);
    void onEnded();
    void onCancelled();

    MenuItemImage* selected_ = nullptr;
};

}  // namespace engine
