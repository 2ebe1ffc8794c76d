// Web requests through the browser's fetch, which answers between frames.
#include "engine/platform/Http.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "engine/platform/HttpShared.h"

namespace pelrook {

namespace Http {
namespace {

// The requests under way, each with the outcome that it fills. A reset forgets them, and closing one cancels it.
std::map<emscripten_fetch_t*, HttpRequest::Outcome> transfers;

void Finish(emscripten_fetch_t* fetch) {
    const auto transfer = transfers.find(fetch);
    if (transfer != transfers.end()) {
        const int status = fetch->status;
        HttpResponse& response = transfer->second->emplace(HttpResponse{.Status = status});
        if (status == 0) {
            response.Error = fetch->readyState == 4 ? "No server answered in time" : "No server answered";
        } else if (status / 100 != 2) {
            response.Error = fmt::format("HTTP status {}", status);
        } else if (fetch->numBytes > LargestBody) {
            response.Error = "The response is too large";
        } else {
            response.Body.assign(fetch->data, fetch->numBytes);
        }
        transfers.erase(transfer);
    }
    emscripten_fetch_close(fetch);
}

// A response larger than allowed has failed as soon as that is known; the browser's fetch ends in Finish.
void Refuse(emscripten_fetch_t* fetch) {
    if (fetch->totalBytes <= LargestBody && fetch->dataOffset + fetch->numBytes <= LargestBody) return;
    const auto transfer = transfers.find(fetch);
    if (transfer == transfers.end()) return;
    transfer->second->emplace(HttpResponse{.Status = fetch->status, .Error = "The response is too large"});
    transfers.erase(transfer);
}

}  // namespace

HttpRequest Get(const std::string& address, float timeoutSeconds) {
    const auto outcome = std::make_shared<std::optional<HttpResponse>>();
    if (auto refused = RefusedAddress(address)) {
        *outcome = std::move(refused);
        return HttpRequest(outcome);
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(std::lround(timeoutSeconds * 1000), 1L));
    attributes.onsuccess = &Finish;
    attributes.onerror = &Finish;
    attributes.onprogress = &Refuse;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, address.c_str());
    transfers.emplace(fetch, outcome);
    return HttpRequest(outcome);
}

// The browser moves the requests on between frames.
void Poll(float) {}

void Reset() {
    for (const auto& [fetch, outcome] : std::exchange(transfers, {})) emscripten_fetch_close(fetch);
}

}  // namespace Http
}  // namespace pelrook
