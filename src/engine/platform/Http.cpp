/*
 * Runs web requests side by side on one curl multi session, without a thread of its own. Get puts
 * a Transfer in `transfers` and returns a request sharing its outcome. Poll drives the session,
 * and each transfer that ends fills its outcome and leaves the list. Reset drops the unfinished
 * ones, whose outcomes then stay empty.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <chrono>
#include <list>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpShared.h"

namespace pelrook {

namespace Http {
namespace {

// Made on first use, since most runs never touch the network.
CURLM* Session() {
    // The comma puts curl's global set-up before the session's, and the static runs both once.
    static CURLM* const session = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return session;
}

// Curl holds a pointer to the transfer for Receive, so it must stay at one address: it cannot be
// copied, and the list builds it in place.
class Transfer {
public:
    Transfer(const std::string& address, float timeoutSeconds, HttpRequest::Outcome outcome)
        : _outcome(std::move(outcome)) {
        CURLM* session = Session();
        _handle = curl_easy_init();
        curl_easy_setopt(_handle, CURLOPT_URL, address.c_str());
        // This binds redirections too, whose targets RefusedAddress never sees.
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, 10L);
        // Curl takes 0 for no time limit, so 0.0002 seconds, which rounds to 0, becomes 1 ms.
        curl_easy_setopt(_handle, CURLOPT_TIMEOUT_MS, std::max(std::lround(timeoutSeconds * 1000), 1L));
        curl_easy_setopt(_handle, CURLOPT_USERAGENT, ("Pelrook/" + Device::ApplicationVersion()).c_str());
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
        // Without it, giving up on a request waits for its name look-up to end.
        curl_easy_setopt(_handle, CURLOPT_QUICK_EXIT, 1L);
        curl_multi_add_handle(session, _handle);
    }
    ~Transfer() {
        // The handle has to leave the session before it is cleaned up.
        curl_multi_remove_handle(Session(), _handle);
        curl_easy_cleanup(_handle);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* Handle() const { return _handle; }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = _outcome->emplace(HttpResponse{.Status = static_cast<int>(status)});
        // Curl reports this when Receive takes fewer bytes than it was offered.
        if (result == CURLE_WRITE_ERROR) {
            response.Error = "The response is too large";
        } else if (result != CURLE_OK) {
            response.Error = curl_easy_strerror(result);
        } else if (status / 100 != 2) {
            // Any 2xx is a success: 204 / 100 is 2, while 404 / 100 is 4.
            response.Error = fmt::format("HTTP status {}", status);
        } else {
            response.Body = std::move(_body);
        }
    }

private:
    static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->_body;
        // Taking 0 of the offered bytes makes curl end the transfer, so the body never outgrows
        // the bound.
        if (body.size() + count > LargestBody) return 0;
        body.append(bytes, count);
        return count;
    }

    HttpRequest::Outcome _outcome;
    CURL* _handle = nullptr;
    std::string _body;
};

std::list<Transfer> transfers;

void MoveTransfersOn() {
    int count = 0;
    curl_multi_perform(Session(), &count);
    while (const CURLMsg* message = curl_multi_info_read(Session(), &count)) {
        const auto transfer = std::ranges::find(transfers, message->easy_handle, &Transfer::Handle);
        // The message is read before the erasure, since removing its handle from the session
        // invalidates it.
        transfer->Finish(message->data.result);
        transfers.erase(transfer);
    }
}

}  // namespace

HttpRequest Get(const std::string& address, float timeoutSeconds) {
    const auto outcome = std::make_shared<std::optional<HttpResponse>>();
    if (auto refused = RefusedAddress(address)) {
        *outcome = std::move(refused);
    } else {
        transfers.emplace_back(address, timeoutSeconds, outcome);
    }
    return HttpRequest(outcome);
}

void Poll(float patienceSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(std::lround(patienceSeconds * 1000));
    while (!transfers.empty()) {
        MoveTransfersOn();
        // Rounded up, so that a last 0.4 ms waits for 1 ms instead of ending the wait early. With
        // no patience at all, the transfers have still been moved on once.
        const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0 || transfers.empty()) return;
        curl_multi_poll(Session(), nullptr, 0, static_cast<int>(left), nullptr);
    }
}

void Reset() {
    transfers.clear();
}

}  // namespace Http
}  // namespace pelrook
