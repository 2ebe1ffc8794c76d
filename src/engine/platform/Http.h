// Web requests that never hold up a frame:
//
//   const HttpResponse response = co_await Http::Get(address, 5);
//   Http::Get(address, 5, {this, &Store::OnAnswered});
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace pelrook {

struct HttpResponse {
    // 0 when no server answered.
    int Status = 0;

    // Empty unless the request succeeded.
    std::string Body;

    // Says what went wrong: the network, the time-out, an error status, or a body that is cut short or too large.
    std::string Error;

    bool IsOk() const { return Error.empty(); }
};

// A request under way. Awaiting it gives its response.
class [[nodiscard]] HttpRequest {
public:
    using Outcome = std::shared_ptr<std::optional<HttpResponse>>;

    explicit HttpRequest(const Outcome& outcome);

    bool IsDone() const { return _outcome->has_value(); }

    // Only once it is done.
    const HttpResponse& Response() const { return _outcome->value(); }

    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::Frame waiter) const { _wait.await_suspend(waiter); }
    HttpResponse await_resume() const { return Response(); }

private:
    Outcome _outcome;
    Wait _wait;
};

namespace Http {

inline constexpr float DefaultTimeout = 30;
inline constexpr size_t LargestBody = 16 << 20;

// Follows redirections. An address that is empty, or neither http nor https, has failed by the time this returns.
HttpRequest Get(const std::string& address, float timeoutSeconds = DefaultTimeout);

// The callback always comes in a later frame.
void Get(const std::string& address, float timeoutSeconds, Callback<const HttpResponse&> onAnswered);

// For the main loop: moves the requests on, waiting up to this long while any is unanswered.
void Poll(float patienceSeconds);
void Reset();

}  // namespace Http
}  // namespace pelrook
