// Turns an expanded template into a tree of nodes that is never active and only serves to be cloned.
#pragma once

#include <memory>
#include <vector>

#include "engine/resources/Xml.h"
#include "engine/scene/Node.h"

namespace pelrook {

class TemplateBuilder {
public:
    // Throws TemplateError.
    static std::unique_ptr<Node> Build(const XmlElement& root);

private:
    std::unique_ptr<Node> BuildNode(const XmlElement& element);
    void AttachComponent(const XmlElement& element, Node& node);

    std::vector<std::pair<const XmlElement*, Component*>> _components;
};

}  // namespace pelrook
