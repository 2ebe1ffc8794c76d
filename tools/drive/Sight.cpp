/*
 * Answers what shows on the screen by walking the draw order from its last entry, the frontmost,
 * to its first. An entry's visible part is its bounds cut by the camera's view and by the clip
 * that it inherits, or nothing when it is too faint. FindTexts matches labels, while FindNodes and
 * Extents climb from a drawn entry through its parents, so that a node without a picture is found
 * by what is drawn below it. Sightings also get a screen position and whatever would take a tap
 * there instead.
 */
#include "drive/Sight.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/ui/Control.h"

namespace pelrook::Sight {
namespace {

constexpr float FaintestAlpha = 0.05f;

using Entries = std::vector<DrawOrder::Entry>;
using NodeTest = std::function<bool(const Node&)>;

std::string OnOneLine(std::string_view text) {
    return fmt::format("{}", fmt::join(Words(text), " "));
}

std::optional<Rect> OnScreen(const DrawOrder::Entry& entry, const std::optional<Rect>& bounds) {
    // Without a main camera nothing counts as on the screen. An entry without a clip is cut by its
    // own bounds, which changes nothing.
    if (!bounds || !Camera::Main()) return std::nullopt;
    const Rect part = bounds->Intersected(Camera::View()).Intersected(entry.Inherited.Clip.value_or(*bounds));
    return part.IsEmpty() ? std::nullopt : std::optional(part);
}

std::optional<Rect> VisiblePart(const DrawOrder::Entry& entry) {
    // The two factors multiply: 0.2 inherited and 0.2 of its own give 0.04, which is below the
    // limit and hides the entry, though neither factor is.
    if (entry.Inherited.Alpha * entry.Item->Alpha() < FaintestAlpha) return std::nullopt;
    return OnScreen(entry, entry.Item->WorldBounds());
}

std::optional<Rect> TappablePart(const DrawOrder::Entry& entry) {
    // What takes rays is measured by its node's rectangle with no test of alpha, so a transparent
    // tap area counts. Anything else has to be visible.
    return TakesRays(entry) ? OnScreen(entry, entry.Item->GetNode().WorldRect()) : VisiblePart(entry);
}

// What lies behind the subject does not cover it, and neither does another part of its own control.
Ref<Node> CoverOf(const Entries& entries, size_t frontIndex, const Node& subject, Vec2 position) {
    const std::vector<Ref<Graphic>> hits = RayCast(position);
    if (hits.empty()) return {};
    const auto hit = std::ranges::find(entries, hits.front().Get(), &DrawOrder::Entry::AsGraphic);
    Node& node = hits.front()->GetNode();
    // Later entries are drawn in front, so a hit at or before frontIndex is the subject's own
    // entry or lies behind it. A hit that is not among the entries is found at their end and
    // passes as being in front.
    if (hit <= entries.begin() + static_cast<std::ptrdiff_t>(frontIndex) || node.IsInside(subject)) return {};
    const Ref<Control> control = InputHandler::Above(node).As<Control>();
    // A button's label drawn over its picture shares the button's control, and a tap on it reaches
    // the same control, so it is no cover.
    return control && control == InputHandler::Above(subject) ? nullptr : &node;
}

Sighting Sighted(const Entries& entries, size_t frontIndex, Node& subject, const Rect& part) {
    const Vec2 position = Camera::WorldToScreen(part.Center());
    return {.Subject = subject, .Position = position, .Cover = CoverOf(entries, frontIndex, subject, position)};
}

std::vector<Sighting> FindTexts(const std::function<bool(const std::string&)>& matches) {
    DrawOrder order;
    const Entries& entries = order.Collect();
    std::vector<Sighting> found;
    // Tests i before lowering it, so the unsigned index ends at 0 without wrapping, and an empty
    // list is never indexed.
    for (size_t i = entries.size(); i-- > 0;) {
        const auto* label = dynamic_cast<const Text*>(entries[i].Item);
        std::string text = label ? OnOneLine(label->PlainText()) : "";
        if (text.empty() || !matches(text)) continue;
        if (const std::optional<Rect> part = VisiblePart(entries[i])) {
            found.emplace_back(Sighted(entries, i, label->GetNode(), *part)).Text = std::move(text);
        }
    }
    return found;
}

// A node is aimed at in the middle of its own picture or, having none, of the frontmost one below it.
std::vector<Sighting> FindNodes(const NodeTest& matches, decltype(VisiblePart)* partOf) {
    DrawOrder order;
    const Entries& entries = order.Collect();
    std::vector<Sighting> found;
    for (size_t i = entries.size(); i-- > 0;) {
        for (const Node* node = &entries[i].Item->GetNode(); node; node = node->ParentNode()) {
            if (!matches(*node)) continue;
            const std::optional<Rect> part = partOf(entries[i]);
            // The part belongs to the entry and not to the node, so the parents further up would
            // get nothing from it either.
            if (!part) break;
            Node& subject = const_cast<Node&>(*node);
            // The frontmost entry fixes a node's place in the list, and a later one can change
            // only its aim. If a button's label is entry 5 and its own picture entry 3, the label
            // adds the button and the picture then moves the aim to its own middle.
            const auto known = std::ranges::find_if(found, [&](const Sighting& each) { return each.Subject == node; });
            if (known == found.end()) {
                found.push_back(Sighted(entries, i, subject, *part));
            } else if (node == &entries[i].Item->GetNode()) {
                *known = Sighted(entries, i, subject, *part);
            }
        }
    }
    return found;
}

NodeTest Named(const Target& target) {
    // Holds the target by reference, so the test must not outlive it; the callers here use it up
    // within their own call.
    return [&](const Node& node) { return node.Name == target.Written(); };
}

}  // namespace

std::vector<Sighting> Find(const Target& target) {
    if (!target.IsText()) return FindNodes(Named(target), VisiblePart);
    const std::string wanted = OnOneLine(target.Written().substr(1, target.Written().size() - 2));
    return FindTexts([&](const std::string& text) { return EqualsIgnoringCase(text, wanted); });
}

std::vector<Sighting> Texts() {
    return FindTexts([](const std::string&) { return true; });
}

std::vector<Extent> Extents(const Target& target) {
    const std::string wanted =
        target.IsText() ? OnOneLine(target.Written().substr(1, target.Written().size() - 2)) : std::string();
    const auto matches = [&](const DrawOrder::Entry& entry, const Node& node) {
        if (!target.IsText()) return node.Name == target.Written();
        const auto* label = dynamic_cast<const Text*>(entry.Item);
        // A label matches at its own node alone, or the climb would report its parents as the text
        // too.
        return label && &node == &label->GetNode() && EqualsIgnoringCase(OnOneLine(label->PlainText()), wanted);
    };
    DrawOrder order;
    const Entries& entries = order.Collect();
    std::vector<Extent> found;
    for (size_t i = entries.size(); i-- > 0;) {
        const std::optional<Rect> part = VisiblePart(entries[i]);
        if (!part) continue;
        const Rect onScreen{Camera::WorldToScreen(part->Min), Camera::WorldToScreen(part->Max)};
        for (const Node* node = &entries[i].Item->GetNode(); node; node = node->ParentNode()) {
            if (!matches(entries[i], *node)) continue;
            const auto known = std::ranges::find_if(found, [&](const Extent& each) { return each.Subject == node; });
            if (known == found.end()) {
                found.push_back({const_cast<Node*>(node), onScreen, i});
            } else {
                // Only the bounds grow. Depth stays that of the entry met first, which has the
                // greatest index.
                known->Bounds = known->Bounds.United(onScreen);
            }
        }
    }
    return found;
}

std::vector<Sighting> FindTappable(const Target& target) {
    // A text is looked up by sight even here, so a label that is too faint to see is not found.
    return target.IsText() ? Find(target) : FindNodes(Named(target), TappablePart);
}

std::vector<Sighting> Controls() {
    const auto isControl = [](const Node& node) {
        const auto* control = node.Find<Control>();
        return control && control->IsLive() && control->WantsPointer();
    };
    return FindNodes(isControl, TappablePart);
}

}  // namespace pelrook::Sight
