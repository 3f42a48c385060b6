/*
 * Drives HTTP transfers through a libcurl multi handle without blocking, apart from the optional
 * poll wait. Start configures an easy handle from the State and puts it in running_; Input
 * advances the transfers, during which the callbacks write into the State, and passes completed
 * ones to Finish. Finish turns the outcome into error fields, Cancel writes its own, and both end
 * in Release, which frees the libcurl objects and marks the State done. libcurl holds raw pointers
 * into the State, so running_ must own it until Release.
 */
#include "platform/web/WebService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// Per request: libcurl's error text and the header list it sends.
struct Transfer {
    // Starts zeroed, so an empty string tells Finish that libcurl left no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
};

// Needs a live handle whose private pointer Start has already set.
Transfer& TransferOf(WebRequest::State& s) {
    CURL* easy = static_cast<CURL*>(s.handle);
    char* p = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &p);
    return *reinterpret_cast<Transfer*>(p);
}

// Returning fewer bytes than were offered makes libcurl fail the transfer. With a limit of 10, 8
// bytes held and 5 arriving, 2 are appended and the transfer stops; a reply of exactly 10 passes.
// A limit of 0 turns the check off.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    if (s.maxReplyBytes && s.reply.size() + n > s.maxReplyBytes) {
        s.reply.append(data, s.maxReplyBytes - s.reply.size());
        s.cut = true;
        return 0;  // stops the transfer
    }
    s.reply.append(data, n);
    return n;
}

// The data is not null-terminated, hence the view with an explicit length. The last status line
// wins, so after redirects it is the final reply's.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    // Each reply of a redirect chain starts with its own status line.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        s.statusLine = line;
    }
    return n;
}

// Rounds to the nearest millisecond, so 0.25 gives 250; zero and negative values give 0.
long Millis(float seconds) { return seconds > 0.0f ? std::lround(seconds * 1000.0f) : 0; }

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// libcurl's global setup runs once per process, however many services are created. Without a multi
// handle, Start fails each request at once.
WebService::WebService() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) Log("web: cannot start libcurl");
}

// Each Cancel removes its entry from running_, which ends the loop. The easy handles must leave
// the multi handle before it is cleaned up.
WebService::~WebService() {
    while (!running_.empty()) Cancel(*running_.back());
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebService::Start(const std::shared_ptr<WebRequest::State>& state) {
    WebRequest::State& s = *state;
    s.running = true;
    s.service = this;
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        s.handle = nullptr;
        // Finishes before the State enters running_, so the caller sees a completed, failed
        // request as soon as Start returns.
        Finish(s, CURLE_FAILED_INIT);
        return;
    }
    s.handle = easy;
    auto* t = new Transfer;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Follows at most 10 redirects; one more fails the transfer.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(s.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(s.timeout));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &s);
    // libcurl does not copy the body, so s.body must stay unchanged until the transfer ends.
    if (s.post) {
        // A known length: the body goes out with Content-Length, never chunked.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.c_str());
        // The explicit size also keeps a body with zero bytes in it whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    }
    for (const auto& h : s.headers) {
        // libcurl sends this header itself when told, and then also decodes the reply.
        if (SameName(h.name, "Accept-Encoding")) {
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, h.value.c_str());
            continue;
        }
        // libcurl reads "Name;" as a header with an empty value, whereas "Name:" would remove the
        // header.
        std::string line = h.name + (h.value.empty() ? ";" : ": " + h.value);
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" wait before a large body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Finish(s, CURLE_FAILED_INIT);
        return;
    }
    // Only transfers the multi handle accepted are listed, and this reference keeps the State
    // alive if its request goes away.
    running_.push_back(state);
}

void WebService::Input() {
    if (running_.empty() || !multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    if (pollWaitMs > 0) curl_multi_poll(multi, nullptr, 0, pollWaitMs, nullptr);
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(running_.begin(), running_.end(),
                               [&](const auto& s) { return s->handle == msg->easy_handle; });
        if (it == running_.end()) continue;
        // Holds the State past Release, which erases the entry that it points to.
        std::shared_ptr<WebRequest::State> keep = *it;
        // The result is passed by value because msg becomes invalid once Release removes the
        // handle.
        Finish(*keep, msg->data.result);
    }
}

// Skips Finish, so the abort text stands and status is not filled in. Any part of the reply
// already received stays.
void WebService::Cancel(WebRequest::State& state) {
    if (!state.running) return;
    state.errorText = "request aborted";
    state.error = true;
    Release(state);
}

void WebService::Finish(WebRequest::State& s, int result) {
    CURL* easy = static_cast<CURL*>(s.handle);
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &s.status);
    // Tested first, because a cut also arrives as a libcurl write error, whose text would hide the
    // real reason.
    if (s.cut) {
        s.error = true;
        s.errorText = "reply longer than " + std::to_string(s.maxReplyBytes) + " bytes, cut there";
    } else if (result != CURLE_OK) {
        s.error = true;
        const char* detail = easy ? TransferOf(s).errorBuffer : "";
        // Copied into the State before Release deletes the buffer.
        s.errorText = *detail ? detail : curl_easy_strerror(static_cast<CURLcode>(result));
    } else if (s.status >= 400) {
        s.error = true;
        // Gives text such as "HTTP/1.1 404 Not Found", or "HTTP 404" if no status line was kept.
        s.errorText = s.statusLine.empty() ? "HTTP " + std::to_string(s.status) : s.statusLine;
    }
    Release(s);
}

// The easy handle uses the header list and error buffer, so it is cleaned up before they are
// freed. A null handle, left by a failed start, skips to the flags.
void WebService::Release(WebRequest::State& s) {
    if (CURL* easy = static_cast<CURL*>(s.handle)) {
        Transfer* t = &TransferOf(s);
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        delete t;
    }
    s.handle = nullptr;
    s.service = nullptr;
    s.running = false;
    s.done = true;
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& p) { return p.get() == &s; });
    // Must stay last: this can drop the final reference and destroy s.
    if (it != running_.end()) running_.erase(it);
}

}  // namespace eng
