/*
 * Helpers that set the drawing order of a node tree, swap a text's material, detect a notch and
 * find a node by name.
 */
#include "common/utils/Extensions.h"

#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontMaterial.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"

namespace pelrook {

void Extensions::SetSortingOrder(NodeOf node, int order) {
    // Everything below the node gets the same order, so any differences set among its children are
    // lost.
    for (const Ref<Drawable>& drawable : node->GetAllInChildren<Drawable>()) drawable->SortingOrder = order;
    for (const Ref<Canvas>& canvas : node->GetAllInChildren<Canvas>()) canvas->SortingOrder = order;
}

void RichTextExtensions::SwapMaterial(Text& text, std::string_view materialName) {
    text.SetMaterial(Resources::Load<FontMaterial>("Fonts & Materials/" + std::string(materialName)));
}

bool Utils::Devices::HasNotch() {
    static constexpr std::string_view NotchedModels[] = {
        "iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8", "iPhone12,1",
        "iPhone12,3", "iPhone12,5", "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4",
    };
    // The model cannot change while the game runs, so the list is searched once; the safe area is
    // read at each call.
    static const bool isNotchedModel = std::ranges::count(NotchedModels, Device::Model()) > 0;
    // Either sign is enough: a safe area shorter than the screen, or a listed model whose safe
    // area shows no difference.
    return Screen::Size().y > Screen::SafeArea().Height() || isNotchedModel;
}

Ref<Node> Utils::Component::GetChild(NodeOf node, std::string_view name) {
    if (node->Name == name) return *node;
    for (const auto& child : node->ChildNodes()) {
        // The first match ends the search, so a deep node under an earlier child wins over a
        // direct child that comes later.
        if (Ref<Node> found = GetChild(*child, name)) return found;
    }
    return {};
}

}  // namespace pelrook
