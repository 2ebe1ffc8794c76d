// A web server on this machine that answers every request with one sheet, so that a run can stand in for an
// operators' online sheet without a network.
#pragma once

#include <memory>
#include <string>

namespace pelrook {

class SheetServer {
public:
    // Listening by the time this returns.
    explicit SheetServer(std::string sheet);
    ~SheetServer();

    // Such as http://127.0.0.1:40123
    const std::string& Address() const { return _address; }

private:
    struct Members;

    std::unique_ptr<Members> _members;
    std::string _address;
};

}  // namespace pelrook
