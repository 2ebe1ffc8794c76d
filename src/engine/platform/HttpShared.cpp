/*
 * Holds what does not depend on how a request is sent: awaiting it, refusing its address, and the
 * Get with a callback, which wraps the other Get in a routine.
 */
#include "engine/platform/HttpShared.h"

#include "engine/core/Strings.h"

namespace pelrook {

HttpRequest::HttpRequest(const Outcome& outcome)
    : _outcome(outcome), _wait([outcome] { return outcome->has_value(); }) {}

namespace Http {
namespace {

Routine AnswerCR(HttpRequest request, Callback<const HttpResponse&> onAnswered) {
    // A refused address is done at once; without this wait its callback could come too early.
    co_await NextFrame();
    const HttpResponse response = co_await request;
    onAnswered(response);
}

}  // namespace

std::optional<HttpResponse> RefusedAddress(const std::string& address) {
    const std::string lower = ToLower(address);
    if (lower.starts_with("http://") || lower.starts_with("https://")) return std::nullopt;
    return HttpResponse{.Error = address.empty() ? "No address is set" : "Not a web address: " + address};
}

void Get(const std::string& address, float timeoutSeconds, Callback<const HttpResponse&> onAnswered) {
    Routines::Start(nullptr, AnswerCR(Get(address, timeoutSeconds), std::move(onAnswered)));
}

}  // namespace Http
}  // namespace pelrook
