/*
 * Fits the interface and the camera to the screen's shape. SafeAreaContainer insets its node on
 * notched screens, by itself or through InitUnder, and CanvasSettings picks the canvas match and
 * camera size for tall or normal screens.
 */
#include "common/utils/ScreenAdaptation.h"

#include "common/utils/Extensions.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace pelrook {
namespace {

// About 0.529, so a 9:16 screen (0.5625) is normal and a 9:18 one (0.5) is tall.
constexpr float TallAspect = 9.0f / 17;
constexpr float TallCameraSize = 7.5f;

// On the tallest screens the tall view would still cut the board's stone rim (a radius of 3.71), so it keeps this
// half-width.
constexpr float NarrowestHalfWidth = 3.75f;

}  // namespace

PELROOK_COMPONENT(SafeAreaContainer);
PELROOK_COMPONENT(CanvasSettings);

bool IsTallScreen() {
    return Screen::Aspect() < TallAspect;
}

void SafeAreaContainer::Init() {
    if (Utils::Devices::HasNotch()) GetNode().SetOffsets({0, 10}, {0, -60});
}

void SafeAreaContainer::InitUnder(const Node& node) {
    if (const auto container = node.GetInChildren<SafeAreaContainer>()) container->Init();
}

void SafeAreaContainer::Describe(Fields& fields) {
    fields("AutoInit", _autoInit);
}

void SafeAreaContainer::OnCreate() {
    if (_autoInit) Init();
}

void CanvasSettings::Describe(Fields& fields) {
    fields.Sibling(_scaler);
    fields("Camera", _camera);
    // Failing while the scene is read lets OnCreate use the camera without a check.
    if (fields.IsReading() && !_camera) fields.Fail("<CanvasSettings> needs a Camera");
}

void CanvasSettings::OnCreate() {
    // The authored values must be saved before Adapt overwrites them, since it returns to them on
    // a normal screen.
    _normalMatch = _scaler->MatchWidthOrHeight;
    _normalSize = _camera->Size;
    Adapt();
    _scaler->Fit();
}

void CanvasSettings::Adapt() {
    _scaler->MatchWidthOrHeight = IsTallScreen() ? 0 : _normalMatch;
    // Half the width is the size times the aspect. At 0.5 both terms give 7.5; at 0.4 the second
    // gives 9.375 and wins, keeping the half-width at 3.75.
    _camera->Size = IsTallScreen() ? std::max(TallCameraSize, NarrowestHalfWidth / Screen::Aspect()) : _normalSize;
}

}  // namespace pelrook
