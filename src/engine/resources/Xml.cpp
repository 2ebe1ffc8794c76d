/*
 * Parses XML with pugixml and copies it into elements that own their text, so nothing refers to
 * the parser's document afterwards. Convert walks the document from top to bottom, which is the
 * ascending order that LineCounter depends on.
 */
#include "engine/resources/Xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

namespace pelrook {
namespace {

// Turns offsets into line numbers, asked in ascending order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : _text(text) {}

    int At(std::ptrdiff_t offset) {
        for (; _offset < std::min(offset, std::ssize(_text)); ++_offset) _line += _text[_offset] == '\n';
        return _line;
    }

private:
    std::string_view _text;
    std::ptrdiff_t _offset = 0;
    int _line = 1;
};

XmlElement Convert(const pugi::xml_node& node, const std::string& file, LineCounter& lines) {
    XmlElement element{
        .Tag = node.name(), .Attributes = {}, .Children = {}, .File = file, .Line = lines.At(node.offset_debug())};
    for (const pugi::xml_attribute& attribute : node.attributes()) element.Set(attribute.name(), attribute.value());
    for (const pugi::xml_node& child : node.children()) {
        // By default pugixml drops comments and blank text, so what is left here is real text or
        // CDATA.
        if (child.type() != pugi::node_element) element.Fail("text belongs in an attribute");
        element.Children.push_back(Convert(child, file, lines));
    }
    return element;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view text, const std::string& file) {
    LineCounter lines(text);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) throw TemplateError(fmt::format("{}:{}: {}", file, lines.At(result.offset), result.description()));
    return Convert(document.document_element(), file, lines);
}

// The pointer holds until the next Set on this element. An attribute written as "" is found,
// unlike one that is absent.
const std::string* XmlElement::Find(std::string_view attribute) const {
    for (const auto& [name, value] : Attributes) {
        if (name == attribute) return &value;
    }
    return nullptr;
}

void XmlElement::Set(const std::string& attribute, const std::string& value) {
    // Keeps names unique; a replaced attribute moves to the end. Neither argument may refer into
    // Attributes, which this erase shifts.
    std::erase_if(Attributes, [&](const auto& other) { return other.first == attribute; });
    Attributes.emplace_back(attribute, value);
}

void XmlElement::Fail(const std::string& problem) const {
    throw TemplateError(fmt::format("{}:{}: {}", File, Line, problem));
}

// Quotes the value, so the attribute must be present.
void XmlElement::FailAttribute(std::string_view attribute) const {
    Fail(fmt::format("{}=\"{}\" is malformed or names something that does not exist", attribute, *Find(attribute)));
}

}  // namespace pelrook
