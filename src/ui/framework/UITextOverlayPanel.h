// The one-line message that floats above everything, such as why a button is disabled.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Text;
struct MenuEvents;

class UITextOverlayPanel : public Component {
public:
    void Init(MenuEvents& menuEvents);

    // A "world" position is a place on the screen, in pixels, and the message shows a little above it. Any other is in
    // canvas units from the middle of the screen's bottom edge.
    void OnTextOverlayRequested(const std::string& text, Vec3 position, bool isWorldPos);

protected:
    void Describe(Fields& fields) override;

private:
    void PlaceRectAtWorldPosition(Vec2 pixels);

    Ref<Node> _canvasRect;
    Ref<Text> _text;
    Tween _currentAnimation;
};

}  // namespace pelrook
