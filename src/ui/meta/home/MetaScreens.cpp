/*
 * Finds, makes and shows menu screens by template path, holding the kept ones in one map shared by
 * all callers. Show and ShowShop both go through Find, so they reuse the same kept screen.
 */
#include "ui/meta/home/MetaScreens.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/InterfaceRef.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {
namespace MetaScreens {
namespace {

// A kept screen ends with its scene, and its handle then tests false.
std::map<std::string, Ref<UIMenu>>& Kept() {
    static std::map<std::string, Ref<UIMenu>> kept;
    return kept;
}

}  // namespace

Ref<UIMenu> Find(const std::string& templatePath, bool keep) {
    if (keep) {
        // A path not seen before gets an empty handle here, which tests false and falls through to
        // making the screen. A failed attempt therefore leaves nothing behind that would stop a
        // later one.
        if (const Ref<UIMenu>& kept = Kept()[templatePath]) return kept;
    }
    Ref<UIMenu> screen = UIMenu::MakeAhead<UIMenu>(templatePath);
    if (!screen) {
        Log::Warning("The screen {} is not in this build, so it does not open", templatePath);
        return nullptr;
    }
    if (keep) Kept()[templatePath] = screen;
    return screen;
}

bool Show(const std::string& templatePath, bool keep) {
    const Ref<UIMenu> screen = Find(templatePath, keep);
    if (screen) screen->Show();
    return bool(screen);
}

void ShowShop(ShopSection section) {
    const Ref<UIMenu> shop = Find(Shop);
    if (!shop) return;
    // ShowSection takes the place of Show here; calling both could show the shop twice.
    if (const auto sections = InterfaceRef<IShopScreen>::FindIn(shop->GetNode())) return sections->ShowSection(section);
    shop->Show();
}

}  // namespace MetaScreens
}  // namespace pelrook
