/*
 * Unrolls a template into one self-contained element tree, working on copies so that the elements
 * the source hands out stay unchanged. The root's parameters are filled first; then the walk goes
 * down from the root, replaces a <Use> by the piece it names, merges styles and drops leftover
 * slots before it turns to the children. A piece gets its arguments while it is unfolded, so a
 * <Use> nested in it already carries its values when its own turn comes.
 */
#include "engine/resources/TemplateExpander.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/Strings.h"

namespace pelrook {
namespace {

// Bounds pieces within pieces and styles within styles, so that a circle ends in an error and not
// in endless recursion.
constexpr int DeepestNesting = 24;

// "{Name}" or "{Name=default}" in an attribute's text.
struct Parameter {
    size_t Start;
    size_t Length;
    std::string Name;
    std::optional<std::string> Default;
};

// Finds the next parameter at or after from. In "Icons/{Kind=sword}" it has Start 6, Length 12,
// the name Kind and the default sword; "{Kind=}" has an empty default, which still counts as one.
// A brace with no capital after it, or with no closing brace, stays plain text.
std::optional<Parameter> FindParameter(std::string_view text, size_t from) {
    for (size_t start = from; (start = text.find('{', start)) != std::string_view::npos; ++start) {
        const size_t end = text.find('}', start);
        if (end == std::string_view::npos || !IsCapitalised(text.substr(start + 1))) continue;
        const std::string_view inside = text.substr(start + 1, end - start - 1);
        const size_t equals = inside.find('=');
        Parameter parameter{start, end - start + 1, std::string(inside.substr(0, equals)), std::nullopt};
        if (equals != std::string_view::npos) parameter.Default = inside.substr(equals + 1);
        return parameter;
    }
    return std::nullopt;
}

void Substitute(XmlElement& element, const XmlElement& use, std::set<std::string>& used) {
    for (auto& [name, text] : element.Attributes) {
        for (size_t from = 0; const auto parameter = FindParameter(text, from);) {
            const std::string* argument = use.Find(parameter->Name);
            if (!argument && !parameter->Default) use.Fail("the parameter " + parameter->Name + " is missing");
            const std::string& value = argument ? *argument : *parameter->Default;
            text.replace(parameter->Start, parameter->Length, value);
            // Goes on behind the inserted value, so that an argument which contains its own
            // placeholder cannot loop for ever.
            from = parameter->Start + value.size();
            used.insert(parameter->Name);
        }
    }
    for (XmlElement& child : element.Children) Substitute(child, use, used);
}

// Replaces the first <Slot/> by the content; false when there is none.
bool FillSlot(XmlElement& element, const std::vector<XmlElement>& content) {
    auto& children = element.Children;
    for (auto child = children.begin(); child != children.end(); ++child) {
        if (child->Tag == "Slot") {
            // The content takes the slot's place in its own order; empty content just removes the
            // slot. Both calls invalidate the loop's iterators, hence the immediate return.
            children.insert(children.erase(child), content.begin(), content.end());
            return true;
        }
        if (FillSlot(*child, content)) return true;
    }
    return false;
}

XmlElement Unfold(const XmlElement& use, const TemplateSource& source) {
    const std::string* path = use.Find("template");
    if (!path) use.Fail("<Use> needs a template");
    const XmlElement* original = source(*path);
    if (!original) use.FailAttribute("template");

    XmlElement piece = *original;
    std::set<std::string> used;
    Substitute(piece, use, used);
    // The name matters, because MakesNode takes a capitalised tag without one for a further
    // component. "UI/Close" gives Close; a path without a slash gives the whole path, as npos + 1
    // is 0. A name on the <Use> replaces this one below.
    if (!piece.Find("name")) piece.Set("name", path->substr(path->rfind('/') + 1));
    for (const auto& [name, value] : use.Attributes) {
        // A capitalised attribute is an argument, so one that no placeholder asked for is refused,
        // which catches misspellings.
        if (IsCapitalised(name) && !used.contains(name)) use.Fail(*path + " has no parameter " + name);
        if (!IsCapitalised(name) && name != "template") piece.Set(name, value);
    }

    // Nodes go to the slot, or to the end when there is none; components and records join the
    // piece's root. They come in after Substitute, so this use's arguments do not touch them.
    std::vector<XmlElement> content;
    for (const XmlElement& child : use.Children) {
        (MakesNode(child) || child.Tag == "Slot" ? content : piece.Children).push_back(child);
    }
    if (!FillSlot(piece, content)) piece.Children.insert(piece.Children.end(), content.begin(), content.end());
    return piece;
}

// The element's own attributes win over its styles', and a later style over an earlier one.
void ApplyStyles(XmlElement& element, const TemplateSource& source, int depth) {
    const std::string* names = element.Find("style");
    if (!names) return;
    if (depth > DeepestNesting) element.Fail("a style is built on itself");
    // Taken out before the loop, because Set may move the attribute that names points to. Going
    // backwards and setting only what is missing lets the later style win: with "Big Red", Red
    // goes first and Big fills the gaps.
    const auto styles = Words(*names);
    for (auto name = styles.rbegin(); name != styles.rend(); ++name) {
        const XmlElement* original = source("Styles/" + *name);
        if (!original) element.FailAttribute("style");
        XmlElement style = *original;
        ApplyStyles(style, source, depth + 1);
        for (const auto& [attribute, value] : style.Attributes) {
            if (!element.Find(attribute)) element.Set(attribute, value);
        }
    }
}

void Expand(XmlElement& element, const TemplateSource& source, int depth) {
    // A piece's root may itself be a <Use>, hence the loop. As depth is passed by value, it counts
    // pieces inside one another, not siblings.
    while (element.Tag == "Use") {
        if (++depth > DeepestNesting) element.Fail("a piece uses itself");
        element = Unfold(element, source);
    }
    // Only now, so that a style attribute given on the <Use> is the one applied.
    ApplyStyles(element, source, 0);
    std::erase_if(element.Children, [](const XmlElement& child) { return child.Tag == "Slot"; });
    for (XmlElement& child : element.Children) Expand(child, source, depth);
}

}  // namespace

XmlElement ExpandTemplate(const XmlElement& root, const TemplateSource& source) {
    XmlElement expanded = root;
    std::set<std::string> used;
    // Stands in for a <Use> without arguments: the root's parameters take their defaults, and one
    // without a default fails at the root's own line.
    Substitute(expanded, {root.Tag, {}, {}, root.File, root.Line}, used);
    Expand(expanded, source, 0);
    return expanded;
}

bool NeedsArguments(const XmlElement& root) {
    for (const auto& [name, text] : root.Attributes) {
        for (size_t from = 0; const auto parameter = FindParameter(text, from);) {
            if (!parameter->Default) return true;
            from = parameter->Start + 1;
        }
    }
    return std::ranges::any_of(root.Children, NeedsArguments);
}

bool MakesNode(const XmlElement& element) {
    return element.Tag == "Node" || element.Tag == "Use" || (IsCapitalised(element.Tag) && element.Find("name"));
}

}  // namespace pelrook
