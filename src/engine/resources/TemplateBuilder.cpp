/*
 * Turns a template's XML tree into a tree of nodes with their components, in two passes. BuildNode
 * goes down the elements, making and posing the nodes, while AttachComponent adds each component
 * and notes the element it came from in _components. Build then has Fields::Read fill those
 * components in the order they were attached. The notes are plain pointers, so the XML must stay
 * unchanged in memory until Build returns.
 */
#include "engine/resources/TemplateBuilder.h"

#include "engine/resources/TemplateExpander.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr std::string_view NodeAttributes[] = {"name",   "tag",   "layer", "active",   "pos",   "size", "inset",
                                               "anchor", "pivot", "scale", "rotation", "style", "path"};

// The lower left anchor, then the upper right one.
const std::pair<std::string_view, Vec4> Anchors[] = {
    {"center", {.5, .5, .5, .5}},    {"left", {0, .5, 0, .5}},         {"right", {1, .5, 1, .5}},
    {"top", {.5, 1, .5, 1}},         {"top-left", {0, 1, 0, 1}},       {"top-right", {1, 1, 1, 1}},
    {"bottom", {.5, 0, .5, 0}},      {"bottom-left", {0, 0, 0, 0}},    {"bottom-right", {1, 0, 1, 0}},
    {"stretch", {0, 0, 1, 1}},       {"stretch-x", {0, .5, 1, .5}},    {"stretch-y", {.5, 0, .5, 1}},
    {"stretch-top", {0, 1, 1, 1}},   {"stretch-bottom", {0, 0, 1, 0}}, {"stretch-left", {0, 0, 0, 1}},
    {"stretch-right", {1, 0, 1, 1}},
};

// The value passed in is the default, returned when the attribute is absent; text that does not
// parse fails instead of falling back to it.
template <class T>
T Read(const XmlElement& element, std::string_view attribute, T value) {
    const std::string* text = element.Find(attribute);
    if (text && !ParseField(*text, value)) element.FailAttribute(attribute);
    return value;
}

Vec4 ReadAnchors(const XmlElement& element) {
    const std::string text = Read<std::string>(element, "anchor", element.Find("inset") ? "stretch" : "center");
    for (const auto& [name, anchors] : Anchors) {
        if (name == text) return anchors;
    }
    // Reached only when the attribute is there, as both defaults are names in the table. The text
    // is then read as four numbers, and a misspelt name fails here.
    return Read(element, "anchor", Vec4());
}

void ReadPose(const XmlElement& element, Node& node) {
    const Vec4 anchors = ReadAnchors(element);
    node.SetAnchors({anchors.x, anchors.y}, {anchors.z, anchors.w});
    node.SetPivot(Read(element, "pivot", Vec2(0.5f)));
    node.SetSizeDelta(Read(element, "size", Vec2(0)));
    node.SetLocalScale(Read(element, "scale", Vec2(1)));
    node.SetLocalRotation(Read(element, "rotation", 0.0f));
    // It has no parent yet, so the local position is the anchored one.
    node.SetLocalPosition(Read(element, "pos", Vec3(0)));
    if (element.Find("inset")) {
        const Vec4 inset = Read(element, "inset", Vec4(0));
        // The inset's order is left, top, right, bottom, and the upper right offsets point
        // inwards, hence the minus signs: 10, 20, 30, 40 gives 10, 40 and -30, -20.
        node.SetOffsets({inset.x, inset.w}, {-inset.z, -inset.y});
    }
}

void RejectStrayAttributes(const XmlElement& element, bool makesNode) {
    for (const auto& [name, value] : element.Attributes) {
        if (name == "style" || name == "path") continue;
        // A capitalised attribute is meant for a component, so a Node element, which has none of
        // its own, refuses it. Whether the component has such a field is not checked here.
        if (IsCapitalised(name) ? element.Tag == "Node" : std::ranges::count(NodeAttributes, name) == 0) {
            element.Fail("<" + element.Tag + "> has no attribute " + name);
        }
        if (!IsCapitalised(name) && !makesNode) element.Fail("<" + element.Tag + "> needs a name to take " + name);
    }
}

}  // namespace

std::unique_ptr<Node> TemplateBuilder::Build(const XmlElement& root) {
    TemplateBuilder builder;
    std::unique_ptr<Node> tree = builder.BuildNode(root);
    // Fields are read once the whole tree stands, because they may name any node of it.
    for (const auto& [element, component] : builder._components) Fields::Read(*element, *component);
    return tree;
}

std::unique_ptr<Node> TemplateBuilder::BuildNode(const XmlElement& element) {
    RejectStrayAttributes(element, true);
    std::unique_ptr<Node> node(new Node(Read(element, "name", element.Tag)));
    node->Tag = Read(element, "tag", std::string());
    node->Layer = Read(element, "layer", 0);
    node->_isActiveSelf = Read(element, "active", true);
    ReadPose(element, *node);

    if (element.Tag != "Node") AttachComponent(element, *node);
    // A child becomes a node of its own or a component of this one. A lower-case child of a
    // component's element that makes no node is passed over: it stays in the element that
    // Fields::Read is given.
    for (const XmlElement& child : element.Children) {
        if (MakesNode(child)) {
            // The child is posed before it is adopted, as ReadPose counts on a node without a
            // parent.
            node->Adopt(BuildNode(child));
        } else if (IsCapitalised(child.Tag) || element.Tag == "Node") {
            RejectStrayAttributes(child, false);
            if (std::ranges::any_of(child.Children, IsCapitalised, &XmlElement::Tag)) {
                child.Fail("<" + child.Tag + "> needs a name to have children");
            }
            AttachComponent(child, *node);
        }
    }
    return node;
}

void TemplateBuilder::AttachComponent(const XmlElement& element, Node& node) {
    const Component::Factory factory = ComponentTypes::Find(element.Tag);
    if (!factory) element.Fail("there is no component <" + element.Tag + ">");
    // Only noted here: the component's fields may name nodes that are not built yet.
    _components.emplace_back(&element, &node.Attach(factory));
}

}  // namespace pelrook
