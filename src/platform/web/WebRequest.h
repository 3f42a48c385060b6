#pragma once
// One HTTP request, awaited from a routine:
//
//     eng::WebRequest req = eng::WebRequest::Post(url, {{"email", email}, {"data", json}});
//     req.SetHeader("User-Agent", "runscope/0.1");
//     co_await req.Send();
//     if (req.isError()) eng::Log(req.error()); else Use(req.text());
//
// The request runs in the WebService and completes on the main thread during
// a frame. Destroying a running request (or the routine that holds it) aborts it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace eng {

class WebService;

struct WebField {
    std::string name;
    std::string value;
};

class WebRequest {
public:
    // What the service fills in as the request runs.
    struct State {
        std::string url;
        bool post = false;
        std::string body;
        std::vector<WebField> headers;
        float connectTimeout = 0.0f;
        float timeout = 0.0f;
        size_t maxReplyBytes = 0;

        WebService* service = nullptr;  // set while running
        void* handle = nullptr;
        bool running = false;
        bool done = false;
        bool error = false;
        bool cut = false;
        long status = 0;
        std::string statusLine;
        std::string errorText;
        std::string reply;
    };

    class Wait {
    public:
        explicit Wait(std::shared_ptr<const State> state) : state_(std::move(state)) {}
        bool await_ready() const noexcept { return state_->done; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<const State> state_;
    };

    static WebRequest Get(std::string url);
    // Fields are sent in this order, UTF-8, form-encoded, with a fixed length.
    static WebRequest Post(std::string url, std::vector<WebField> form);

    WebRequest();
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, read when Send starts the request. Seconds; 0 means no limit.
    float connectTimeout = 10.0f;
    float timeout = 30.0f;
    // A longer reply is cut to this many bytes and flagged as an error.
    size_t maxReplyBytes = 16u << 20;

    // Headers go out in the order set; setting a name again replaces its value.
    void SetHeader(std::string_view name, std::string_view value);

    // Starts the request (again, if it finished) and returns what a routine awaits.
    Wait Send();
    void Abort();

    bool isDone() const { return state_->done; }
    // A network failure, a cut reply or an HTTP status of 400 or more.
    bool isError() const { return state_->error; }
    // The HTTP status; 0 when no reply came.
    long responseCode() const { return state_->status; }
    const std::string& error() const { return state_->errorText; }
    const std::string& text() const { return state_->reply; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(state_->reply.data()), state_->reply.size()};
    }
    const std::string& url() const { return url_; }

    // application/x-www-form-urlencoded: letters, digits and *-._ kept, space as '+', the rest %XX.
    static std::string FormEncode(const std::vector<WebField>& form);

private:
    WebRequest(std::string url, bool post, std::string body);

    std::string url_;
    bool post_ = false;
    std::string body_;
    std::vector<WebField> headers_;
    std::shared_ptr<State> state_;
};

}  // namespace eng
