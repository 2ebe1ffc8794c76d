/*
 * Turns attribute text into values and runs a component's Describe for two purposes: reading from
 * an element or copying from another component. While reading, the names that Describe asks for
 * are collected, so that whatever is left over in the element can be refused afterwards. While
 * copying, references into the cloned tree are redirected to their copies.
 */
#include "engine/scene/Fields.h"

#include <fmt/core.h>

#include "engine/resources/Xml.h"

namespace pelrook {
namespace {

// Empty when any of the words is no number.
std::vector<float> Numbers(std::string_view text) {
    // No accepted count is 0, so the vector parsers refuse an empty result as well.
    std::vector<float> numbers;
    for (const std::string& word : Words(text)) {
        const auto number = ParseFloat(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

template <class T>
bool Assign(std::optional<T> parsed, T& value) {
    // A failed parse leaves the value as it was.
    value = parsed.value_or(value);
    return parsed.has_value();
}

}  // namespace

bool ParseField(std::string_view text, bool& value) {
    value = text == "true";
    return value || text == "false";
}

bool ParseField(std::string_view text, int& value) {
    return Assign(ParseInt(text), value);
}

bool ParseField(std::string_view text, float& value) {
    return Assign(ParseFloat(text), value);
}

bool ParseField(std::string_view text, Color& value) {
    return Assign(Color::Parse(text), value);
}

bool ParseField(std::string_view text, Vec2& value) {
    const auto n = Numbers(text);
    if (n.size() != 1 && n.size() != 2) return false;
    // With one number front and back are the same: "3" gives (3, 3), "3 4" gives (3, 4).
    value = {n.front(), n.back()};
    return true;
}

bool ParseField(std::string_view text, Vec3& value) {
    const auto n = Numbers(text);
    if (n.size() != 2 && n.size() != 3) return false;
    // "3 4" gives (3, 4, 0); a single number is refused.
    value = {n[0], n[1], n.size() == 3 ? n[2] : 0};
    return true;
}

bool ParseField(std::string_view text, Vec4& value) {
    const auto n = Numbers(text);
    if (n.size() != 1 && n.size() != 4) return false;
    value = n.size() == 1 ? Vec4(n[0]) : Vec4(n[0], n[1], n[2], n[3]);
    return true;
}

bool ParseField(std::string_view text, std::string& value) {
    value = ReplaceAll(std::string(text), "\\n", "\n");
    return true;
}

void Fields::Read(const XmlElement& element, Component& component) {
    Fields fields(component, element);
    // Read here, so no Describe has to list it. RejectUnknown must come after Describe, when the
    // known names are complete.
    fields("Enabled", component._isEnabled);
    component.Describe(fields);
    fields.RejectUnknown();
}

void Fields::Copy(const Component& original, Component& copy, const Copies& copies) {
    // Describe runs on the copy, because Take works out a field's offset from the copy's address
    // and reads the original at the same offset.
    Fields fields(copy, original, copies);
    copy.Describe(fields);
}

Tracked* Fields::CopyOf(const Tracked* original) const {
    // The binary search needs the copies sorted by original, as Clone leaves them. Null means that
    // the target lies outside the cloned tree, and the reference then keeps pointing to it.
    const auto found = std::ranges::lower_bound(*_copies, original, {}, &Copies::value_type::first);
    return found != _copies->end() && found->first == original ? found->second : nullptr;
}

const std::string* Fields::Attribute(std::string_view name) {
    // Noted even when the attribute is absent, as the name is known either way.
    _knownNames.emplace_back(name);
    return _element->Find(name);
}

std::vector<const XmlElement*> Fields::Elements(std::string_view tag) {
    _knownNames.emplace_back(tag);
    std::vector<const XmlElement*> elements;
    for (const XmlElement& child : _element->Children) {
        if (child.Tag == tag) elements.push_back(&child);
    }
    return elements;
}

// Searches the component's own node and what is below it, then does the same from each parent
// upwards. From Popup/Buttons/Close, "Title" is sought at Close, then throughout Buttons, then
// throughout Popup.
Ref<Node> Fields::FindNearest(std::string_view path) const {
    for (Ref<Node> scope = _component.GetNode(); scope; scope = scope->Parent()) {
        if (scope->Name == path) return scope;
        if (Ref<Node> found = scope->FindDescendant(path)) return found;
    }
    return {};
}

void Fields::RejectUnknown() const {
    const auto isKnown = [&](const std::string& name) { return std::ranges::count(_knownNames, name) > 0; };
    for (const auto& [name, value] : _element->Attributes) {
        // Lower-case attributes such as name are not fields, and capitalised children are nodes or
        // components of their own, so both pass.
        if (IsCapitalised(name) && !isKnown(name)) Fail(fmt::format("<{}> has no field {}", _element->Tag, name));
    }
    for (const XmlElement& child : _element->Children) {
        if (!IsCapitalised(child.Tag) && !isKnown(child.Tag)) {
            child.Fail(fmt::format("<{}> takes no <{}>", _element->Tag, child.Tag));
        }
    }
}

void Fields::Fail(const std::string& problem) const {
    _element->Fail(problem);
}

void Fields::FailAttribute(std::string_view name) const {
    _element->FailAttribute(name);
}

void Fields::FailChild(const std::type_info& type, std::string_view path) const {
    Fail(fmt::format("<{}> needs a {} named \"{}\"", _element->Tag, TypeName(type), path));
}

}  // namespace pelrook
