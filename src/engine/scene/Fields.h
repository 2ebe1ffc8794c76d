// A component's one list of fields. The same list reads the component from a template and copies it into a clone:
//
//   void UIMessagePopup::Describe(Fields& fields) {
//       UIMenuPopup::Describe(fields);
//       fields("CloseDelay", _closeDelay);    // <UIMessagePopup CloseDelay="0.5"/>
//       fields.Child(_title, "Title");        // the Text on the descendant named Title
//   }
//
// Every field named must be a data member of the component, or a part of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"

namespace pelrook {

struct XmlElement;

// How an attribute's text becomes a value; false when it cannot. Vectors are numbers between blanks.
bool ParseField(std::string_view text, bool& value);
bool ParseField(std::string_view text, int& value);
bool ParseField(std::string_view text, float& value);
bool ParseField(std::string_view text, Vec2& value);  // One number stands for both.
bool ParseField(std::string_view text, Vec3& value);  // z may be left out.
bool ParseField(std::string_view text, Vec4& value);  // One number stands for all four.
bool ParseField(std::string_view text, Color& value);
bool ParseField(std::string_view text, std::string& value);  // \n is a line break.

template <NamedEnum E>
bool ParseField(std::string_view text, E& value) {
    const auto member = EnumFromName<E>(text);
    value = member.value_or(value);
    return member.has_value();
}

// A resource by its path; empty for none.
template <class T>
bool ParseField(std::string_view text, const T*& value) {
    value = Resources::Load<T>(text);
    return value || text.empty();
}

template <class T>
bool ParseField(std::string_view text, std::optional<T>& value) {
    return ParseField(text, value.emplace());
}

// Items between commas.
template <class T>
bool ParseField(std::string_view text, std::vector<T>& values) {
    values.clear();
    if (Trim(text).empty()) return true;
    return std::ranges::all_of(Split(text, ','),
                               [&](const std::string& item) { return ParseField(Trim(item), values.emplace_back()); });
}

class Fields {
public:
    // Originals and their copies, sorted.
    using Copies = std::vector<std::pair<const Tracked*, Tracked*>>;

    // Throws TemplateError for an attribute that is unknown or malformed, or a child that is missing.
    static void Read(const XmlElement& element, Component& component);
    static void Copy(const Component& original, Component& copy, const Copies& copies);

    // An attribute; the field keeps its value when the template leaves it out.
    template <class T>
    void operator()(std::string_view name, T& field) {
        if (!IsReading()) return Take(field);
        const std::string* text = Attribute(name);
        if (text && !ParseField(*text, field)) FailAttribute(name);
    }

    // An attribute that names a node anywhere in the template; the nearest one counts.
    template <class T>
    void operator()(std::string_view name, Ref<T>& field) {
        if (!IsReading()) return Take(field);
        const std::string* text = Attribute(name);
        if (text && !(field = Part<T>(FindNearest(*text)))) FailAttribute(name);
    }

    // A descendant, or a component of it. The path is searched as Node::FindDescendant does.
    template <class T>
    void Child(Ref<T>& field, std::string_view path) {
        OptionalChild(field, path);
        if (IsReading() && !field) FailChild(typeid(T), path);
    }

    template <class T>
    void OptionalChild(Ref<T>& field, std::string_view path) {
        if (!IsReading()) return Take(field);
        field = Part<T>(_component.GetNode().FindDescendant(path));
    }

    // Another component of the same node.
    template <class T>
    void Sibling(Ref<T>& field) {
        if (!IsReading()) return Take(field);
        if (!(field = _component.GetNode().Get<T>())) FailChild(typeid(T), _component.GetNode().Name);
    }

    // Those children of a descendant that are, or have, a T.
    template <class T>
    void Children(std::vector<Ref<T>>& field, std::string_view parentPath) {
        if (!IsReading()) return Take(field);
        Ref<Node> parent;
        Child(parent, parentPath);
        for (const Ref<Node>& child : parent->Children()) {
            if (Ref<T> part = Part<T>(child)) field.push_back(part);
        }
    }

    // Plain records with a public Describe of their own, one for each child element with this lower-case tag.
    template <class T>
    void List(std::string_view tag, std::vector<T>& field) {
        if (!IsReading()) return Take(field);
        for (const XmlElement* element : Elements(tag)) {
            Fields fields(_component, *element);
            field.emplace_back().Describe(fields);
            fields.RejectUnknown();
        }
    }

    // A field that the component works out itself while reading; a clone gets a copy.
    template <class T>
    void Computed(T& field) {
        if (!IsReading()) Take(field);
    }

    // True for a template being loaded, false for a clone being filled.
    bool IsReading() const { return _element != nullptr; }

    // While reading: refuses the template, naming the file and the line.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    Fields(Component& component, const XmlElement& element) : _component(component), _element(&element) {}
    Fields(Component& copy, const Component& original, const Copies& copies)
        : _component(copy), _original(&original), _copies(&copies) {}

    template <class T>
    static Ref<T> Part(const Ref<Node>& node) {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            return node ? node->Get<T>() : nullptr;
        }
    }

    // The original has the same type as the copy, so the same member lies at the same offset.
    template <class T>
    void Take(T& field) const {
        const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&_component);
        field = *reinterpret_cast<const T*>(reinterpret_cast<const char*>(_original) + offset);
        Redirect(field);
    }

    template <class T>
    void Redirect(T&) const {}

    template <class T>
    void Redirect(Ref<T>& field) const {
        if (Tracked* copy = CopyOf(field.Get())) field = static_cast<T*>(copy);
    }

    template <class T>
    void Redirect(std::vector<Ref<T>>& fields) const {
        for (Ref<T>& field : fields) Redirect(field);
    }

    Tracked* CopyOf(const Tracked* original) const;
    const std::string* Attribute(std::string_view name);
    std::vector<const XmlElement*> Elements(std::string_view tag);
    Ref<Node> FindNearest(std::string_view path) const;
    void RejectUnknown() const;
    [[noreturn]] void FailAttribute(std::string_view name) const;
    [[noreturn]] void FailChild(const std::type_info& type, std::string_view path) const;

    Component& _component;
    const XmlElement* _element = nullptr;
    std::vector<std::string> _knownNames;
    const Component* _original = nullptr;
    const Copies* _copies = nullptr;
};

}  // namespace pelrook
