/*
 * Runs Http::Get against a server on this machine and checks the body or the error that comes
 * back. The server works on threads of its own, while the answers arrive in the frames that
 * RunUntil and Step advance. Its routes give a text, redirects, silence, or a body that is too
 * large or cut short.
 */
#include "engine/platform/Http.h"

#include <httplib.h>

#include <future>

#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

class WebRequests : public EngineTest {
protected:
    WebRequests() {
        using httplib::Response;
        _server.Get("/text", [](auto&, Response& response) { response.set_content("hello", "text/plain"); });
        _server.Get("/moved", [](auto&, Response& response) { response.set_redirect("/text"); });
        _server.Get("/to-file", [](auto&, Response& response) { response.set_redirect("file:///proc/self/status"); });
        // Holds its request until the destructor sets _end. A promise gives out its future only
        // once, so a test may ask for this route only once.
        _server.Get("/silent", [this](auto&, auto&) { _end.get_future().wait(); });
        _server.Get("/huge", [](auto&, Response& response) {
            response.set_content(std::string(Http::LargestBody + 1, 'x'), "application/octet-stream");
        });
        _server.Get("/cut", [](auto&, Response& response) {
            // Announces 100 bytes, writes 4 and then returns false, which breaks the answer off.
            response.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                return offset == 0 && sink.write("half", 4);
            });
        });
        _server.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, so Site is known here, and the constructor
        // returns only once the server is running.
        Site = fmt::format("http://127.0.0.1:{}", _server.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~WebRequests() override {
        // Releases a handler that still waits in /silent. _thread is declared last, so it is
        // destroyed and joined first, while _server and _end still live.
        _end.set_value();
        _server.stop();
    }

    HttpResponse Fetch(const std::string& address, float timeoutSeconds = 20) {
        std::optional<HttpResponse> answer;
        Http::Get(address, timeoutSeconds, {nullptr, [&](const HttpResponse& response) { answer = response; }});
        EXPECT_FALSE(answer) << "answered before the call returned";
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value();
    }

    std::string Site;

private:
    httplib::Server _server;
    std::promise<void> _end;
    std::jthread _thread;
};

// The address is taken by value because the routine outlives the expression that made it; result
// is a reference and must outlive the routine.
Routine FetchCR(std::string address, std::string& result) {
    const HttpResponse response = co_await Http::Get(address);
    result = response.Body + response.Error;
}

TEST_F(WebRequests, ARoutineGoesOnWithTheResponse) {
    std::string moved, empty;
    Routines::Start(nullptr, FetchCR(Site + "/moved", moved));
    Routines::Start(nullptr, FetchCR("", empty));
    // Awaiting an empty address ends without a frame, whereas a callback, as Fetch checks, is not
    // called before Get returns.
    EXPECT_EQ(empty, "No address is set");
    ASSERT_TRUE(RunUntil([&] { return !moved.empty(); }));
    EXPECT_EQ(moved, "hello");
}

TEST_F(WebRequests, EveryFailureHasAnErrorAndNoBody) {
    const std::pair<std::string, const char*> cases[] = {{Site + "/missing", "404"},
                                                         {Site + "/cut", "partial"},
                                                         {Site + "/huge", "too large"},
                                                         {Site + "/to-file", "protocol"},
                                                         {"file:///proc/self/status", "Not a web address"},
                                                         {"", "No address"}};
    for (const auto& [address, error] : cases) {
        const HttpResponse response = Fetch(address);
        EXPECT_THAT(response.Error, HasSubstr(error)) << address;
        EXPECT_TRUE(response.Body.empty()) << address;
    }
    EXPECT_THAT(Fetch(Site + "/silent", 0.2f).Error, HasSubstr("Timeout"));
}

TEST_F(WebRequests, NoAnswerReachesADeadOwnerOrTheNextEngine) {
    int answers = 0;
    Http::Get(Site + "/text", 20, {nullptr, [&] { ++answers; }});
    RestartEngine();
    {
        const Tracked owner;
        Http::Get(Site + "/text", 20, {&owner, [&] { ++answers; }});
    }
    // This request goes out last, and its frames give the two earlier answers time to show up if
    // they were not dropped.
    EXPECT_EQ(Fetch(Site + "/moved").Body, "hello");
    Step(2);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace pelrook
