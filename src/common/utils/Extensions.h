// Small services on nodes, texts and the device.
#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace pelrook {

class Text;

namespace Extensions {

// Of every drawable and canvas on the node and below it, inactive ones too.
void SetSortingOrder(NodeOf node, int order);

}  // namespace Extensions

namespace RichTextExtensions {

// The name is that of a material in "Fonts & Materials".
void SwapMaterial(Text& text, std::string_view materialName);

}  // namespace RichTextExtensions

namespace Utils::Devices {

bool HasNotch();

}  // namespace Utils::Devices

namespace Utils::Component {

// The node itself or the first of that name below it, depth first.
Ref<Node> GetChild(NodeOf node, std::string_view name);

}  // namespace Utils::Component
}  // namespace pelrook
