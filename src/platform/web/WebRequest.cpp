/*
 * Copies a request's settings into a State shared with the WebService, and lets a routine wait
 * until that State is done. The request, its Wait and the service's running list each hold the
 * State by shared pointer, so moving the request leaves a transfer undisturbed. A Send after a
 * finished run works on a new State, while destroying or overwriting a request first aborts what
 * it still has running.
 */
#include "platform/web/WebRequest.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/web/WebService.h"

namespace eng {

namespace {

// Folds ASCII letters only, so "user-agent" and "User-Agent" are the same header.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

void WebRequest::Wait::await_suspend(Routine::Handle h) {
    // The predicate holds its own reference to the State, so it stays valid if the request is
    // moved or sent again. An abort also sets done and so ends the wait.
    RoutineWait wait = WaitUntil([state = state_] { return state->done; });
    wait.await_suspend(h);
}

WebRequest::WebRequest() : state_(std::make_shared<State>()) {}

WebRequest::WebRequest(std::string url, bool post, std::string body)
    : url_(std::move(url)), post_(post), body_(std::move(body)), state_(std::make_shared<State>()) {}

WebRequest::~WebRequest() { Abort(); }

// The source gets a new State, because its accessors and Send use state_ without a null check.
WebRequest::WebRequest(WebRequest&& o) noexcept
    : connectTimeout(o.connectTimeout),
      timeout(o.timeout),
      maxReplyBytes(o.maxReplyBytes),
      url_(std::move(o.url_)),
      post_(o.post_),
      body_(std::move(o.body_)),
      headers_(std::move(o.headers_)),
      state_(std::exchange(o.state_, std::make_shared<State>())) {}

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this == &o) return *this;
    // Must come before state_ is replaced, or the old transfer would run on with no request able
    // to abort it.
    Abort();
    connectTimeout = o.connectTimeout;
    timeout = o.timeout;
    maxReplyBytes = o.maxReplyBytes;
    url_ = std::move(o.url_);
    post_ = o.post_;
    body_ = std::move(o.body_);
    headers_ = std::move(o.headers_);
    state_ = std::exchange(o.state_, std::make_shared<State>());
    return *this;
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(std::move(url), false, {}); }

WebRequest WebRequest::Post(std::string url, std::vector<WebField> form) {
    return WebRequest(std::move(url), true, FormEncode(form));
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
    // A line break would smuggle in headers of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string_view::npos) {
        // Cuts the name at its first line break, which keeps the log entry on one line.
        Log("web: header \"" + std::string(name.substr(0, name.find_first_of("\r\n"))) + "\" refused");
        return;
    }
    for (auto& h : headers_)
        if (SameName(h.name, name)) {
            h.value = value;
            return;
        }
    headers_.push_back({std::string(name), std::string(value)});
}

WebRequest::Wait WebRequest::Send() {
    // A second Send during a run joins that run; settings changed since it started do not apply to
    // it.
    if (state_->running) return Wait(state_);
    if (state_->done) state_ = std::make_shared<State>();
    State& s = *state_;
    s.url = url_;
    s.post = post_;
    s.body = body_;
    s.headers = headers_;
    s.connectTimeout = connectTimeout;
    s.timeout = timeout;
    s.maxReplyBytes = maxReplyBytes;
    if (Engine* engine = Engine::Current()) {
        engine->Service<WebService>().Start(state_);
    } else {
        // Being done already, the State makes await_ready true, so the routine goes on without
        // suspending.
        s.done = s.error = true;
        s.errorText = "no engine is running";
    }
    return Wait(state_);
}

void WebRequest::Abort() {
    if (state_ && state_->running && state_->service) state_->service->Cancel(*state_);
}

std::string WebRequest::FormEncode(const std::vector<WebField>& form) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](std::string_view s) {
        // Unsigned, since a UTF-8 byte above 127 could be negative as a char and index hex out of
        // bounds. Byte 0xC3 gives digits 12 and 3, so "%C3".
        for (unsigned char c : s) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                c == '.' || c == '_') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    for (size_t i = 0; i < form.size(); ++i) {
        if (i) out += '&';
        encode(form[i].name);
        out += '=';
        encode(form[i].value);
    }
    return out;
}

}  // namespace eng
