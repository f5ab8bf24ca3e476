// Menus of image buttons with their own swallowing touch listener.
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace engine {

std::unique_ptr<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view selected,
                                                     Callback callback) {
    return std::make_unique<MenuItemImage>(normal, selected, std::move(callback));
}

MenuItemImage::MenuItemImage(std::string_view normal, std::string_view selected, Callback callback)
    : Sprite(normal), normal_(normal), selected_(selected), callback_(std::move(callback)) {}

// Disabling a pressed item also puts its normal image back, so it does not stay drawn as pressed.
void MenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    if (!on) unselect();
}

// While the item is pressed only the name is stored; unselect() shows the new image later.
void MenuItemImage::setNormalImage(std::string_view image) {
    normal_.assign(image.data(), image.size());
    if (!selectedState_) setTexture(normal_);
}

void MenuItemImage::select() {
    selectedState_ = true;
    setTexture(selected_);
}

void MenuItemImage::unselect() {
    if (!selectedState_) return;
    selectedState_ = false;
    setTexture(normal_);
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) {
        // The callback may replace the callback itself; call a copy.
        Callback cb = callback_;
        cb(this);
    }
}

// Null entries are skipped, so a caller may pass items that could not be made.
std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<MenuItemImage>> items) {
    auto menu = std::make_unique<Menu>();
    menu->reserveChildren(items.size());
    for (auto& item : items) {
        if (item) menu->addChild(std::move(item));
    }
    return menu;
}

// Anchored at its corner but placed mid-screen, the menu has its origin there: with a visible size
// of 800x600 it sits at (400, 300), and an item at (0, 0) shows in the centre.
Menu::Menu() {
    setAnchorPoint({0, 0});
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setPosition(visible.width / 2, visible.height / 2);
    auto l = std::make_shared<TouchListener>();
    l->swallowTouches = true;
    l->onBegan = [this](const Touch& t) { return onBegan(t.location()); };
    l->onMoved = [this](const Touch& t) { onMoved(t.location()); };
    l->onEnded = [this](const Touch&) { onEnded(); };
    l->onCancelled = [this](const Touch&) { onCancelled(); };
    // A dropped touch ends like a cancelled one: the item is released without being activated.
    l->onDropped = [this] { onCancelled(); };
    addTouchListener(std::move(l));
}

// A hidden ancestor hides the menu too, so the whole parent chain is checked before any item.
MenuItemImage* Menu::itemAt(Vec2 worldPoint) {
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return nullptr;
    }
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    // children() is in drawing order, so walking it backwards finds the topmost item where several
    // overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // An item's bounding box is in the menu's coordinates, which is why the point was
        // converted to the menu's space and not the item's.
        if (item->boundingBox().contains(local)) return item;
    }
    return nullptr;
}

bool Menu::onBegan(Vec2 p) {
    selected_ = itemAt(p);
    if (!selected_) return false;
    selected_->select();
    return true;
}

// Sliding off an item releases it and sliding onto another presses that one, so the item under the
// finger last is the one activated.
void Menu::onMoved(Vec2 p) {
    MenuItemImage* now = itemAt(p);
    if (now == selected_) return;
    if (selected_) selected_->unselect();
    selected_ = now;
    if (selected_) selected_->select();
}

void Menu::onEnded() {
    MenuItemImage* item = selected_;
    // Cleared before the callback runs, so code called from there finds the menu with no press in
    // progress.
    selected_ = nullptr;
    if (!item) return;
    item->unselect();
    item->activate();
}

void Menu::onCancelled() {
    if (selected_) selected_->unselect();
    selected_ = nullptr;
}

}  // namespace engine
