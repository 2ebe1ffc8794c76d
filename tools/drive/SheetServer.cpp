#include "drive/SheetServer.h"

#include <fmt/core.h>
#include <httplib.h>

#include <thread>

namespace pelrook {

struct SheetServer::Members {
    httplib::Server Server;
    std::jthread Thread;
};

SheetServer::SheetServer(std::string sheet) : _members(std::make_unique<Members>()) {
    httplib::Server& server = _members->Server;
    server.Get(".*", [sheet = std::move(sheet)](const httplib::Request&, httplib::Response& response) {
        response.set_content(sheet, "text/tab-separated-values");
    });
    // A connection that is kept open would hold up the end of the run by the server's time-out.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) throw std::runtime_error("No port on this machine is free for the sheet server");
    _address = fmt::format("http://127.0.0.1:{}", port);
    _members->Thread = std::jthread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

SheetServer::~SheetServer() {
    _members->Server.stop();
}

}  // namespace pelrook
