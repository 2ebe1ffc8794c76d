// A well-formed XML file that can say on which line each of its elements is.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bake/Error.h"

namespace pelrook::bake {

class XmlFile {
public:
    // Throws a SourceError unless the text is well-formed.
    XmlFile(std::filesystem::path file, std::string text);

    pugi::xml_node Root() const { return _document.document_element(); }
    // Every element, in document order.
    std::vector<pugi::xml_node> Elements() const;
    pugi::xml_node FindById(const std::string& id) const;
    Location Where(pugi::xml_node element) const;

private:
    std::filesystem::path _file;
    std::string _text;
    pugi::xml_document _document;
};

}  // namespace pelrook::bake
