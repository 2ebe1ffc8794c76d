// An XML element that remembers where it was written, so that every complaint can name the file and the line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelrook {

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XmlElement {
    std::string Tag;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<XmlElement> Children;
    std::string File;
    int Line = 0;

    // Throws TemplateError.
    static XmlElement Parse(std::string_view text, const std::string& file);

    const std::string* Find(std::string_view attribute) const;
    void Set(const std::string& attribute, const std::string& value);

    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailAttribute(std::string_view attribute) const;
};

// In templates, capitalised tags are components and capitalised attributes are their fields.
inline bool IsCapitalised(std::string_view name) {
    return !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
}

}  // namespace pelrook
