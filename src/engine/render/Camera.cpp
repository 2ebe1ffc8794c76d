/*
 * Keeps a list of the enabled cameras and derives the view from it anew at each call, so a change
 * of camera, size or aspect shows at once in both conversions.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

std::vector<Camera*> liveCameras;

}  // namespace

PELROOK_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
    // Among equal depths max_element gives the first, so the camera enabled earliest wins.
    return liveCameras.empty() ? nullptr : *std::ranges::max_element(liveCameras, {}, &Camera::Depth);
}

Rect Camera::View() {
    const Ref<Camera> camera = Main();
    const Vec2 center = camera ? Vec2(camera->GetNode().Position()) : Vec2(0);
    // At size 6.4 and aspect 0.5 this is (3.2, 6.4), a view 6.4 wide and 12.8 high.
    const Vec2 reach = Vec2(Screen::Aspect(), 1) * (camera ? camera->Size : DefaultSize);
    return {center - reach, center + reach};
}

Vec2 Camera::ScreenToWorld(Vec2 pixels) {
    return View().At(pixels / Screen::Size());
}

Vec2 Camera::WorldToScreen(Vec2 position) {
    const Rect view = View();
    return (position - view.Min) / view.Size() * Screen::Size();
}

void Camera::Describe(Fields& fields) {
    fields("Size", Size);
    fields("Depth", Depth);
    fields("Background", Background);
}

void Camera::OnEnable() {
    liveCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(liveCameras, this);
}

}  // namespace pelrook
