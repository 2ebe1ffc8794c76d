// Writes out what a template shares with others: its pieces (<Use>) and its styles. See docs/content.md.
#pragma once

#include <functional>

#include "engine/resources/Xml.h"

namespace pelrook {

// The element written for a template path, or null.
using TemplateSource = std::function<const XmlElement*(std::string_view path)>;

// Throws TemplateError.
XmlElement ExpandTemplate(const XmlElement& root, const TemplateSource& source);

// True for a piece that makes no sense on its own, because a parameter has no default.
bool NeedsArguments(const XmlElement& root);

// True for an element that makes a node, false for a further component or a record of the element around it.
bool MakesNode(const XmlElement& element);

}  // namespace pelrook
