/*
 * Parses the text once, on construction, and refuses it there if it is broken, so that the lookups
 * work on a tree with one root and no repeated attributes. Errors and lookups alike turn pugixml's
 * byte offsets into lines of the kept text.
 */
#include "bake/Xml.h"

#include <fmt/core.h>

#include <set>

#include "bake/Text.h"

namespace pelrook::bake {

XmlFile::XmlFile(std::filesystem::path file, std::string text) : _file(std::move(file)), _text(std::move(text)) {
    const pugi::xml_parse_result result = _document.load_buffer(_text.data(), _text.size());
    if (!result) throw SourceError({_file, LineAt(_text, static_cast<size_t>(result.offset))}, result.description());

    // pugixml lets these two faults through, and its readers would silently miss half of what was meant.
    for (pugi::xml_node element : Elements()) {
        if (element.parent() == _document && element != Root()) throw SourceError(Where(element), "a second root");
        std::set<std::string_view> names;
        for (pugi::xml_attribute attribute : element.attributes()) {
            if (!names.insert(attribute.name()).second) {
                throw SourceError(Where(element), fmt::format("the attribute {} is given twice", attribute.name()));
            }
        }
    }
}

std::vector<pugi::xml_node> XmlFile::Elements() const {
    std::vector<pugi::xml_node> elements;
    for (const pugi::xpath_node& match : _document.select_nodes("descendant::*")) elements.push_back(match.node());
    return elements;
}

pugi::xml_node XmlFile::FindById(const std::string& id) const {
    // A missing attribute reads as an empty string, so the id must not be empty. No match gives a
    // null node.
    return _document.find_node([&](pugi::xml_node node) { return id == node.attribute("id").value(); });
}

Location XmlFile::Where(pugi::xml_node element) const {
    // The offset counts from the start of the buffer that was parsed, which is why _text must stay
    // as it was loaded.
    return {_file, LineAt(_text, static_cast<size_t>(element.offset_debug()))};
}

}  // namespace pelrook::bake
