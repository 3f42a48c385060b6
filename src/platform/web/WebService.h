#pragma once
// Runs every web request of the game in one libcurl multi handle, polled at
// the start of each frame's work; requests finish there, on the main thread.
// No thread of ours: libcurl resolves names on its own.
#include <memory>
#include <vector>

#include "platform/engine/Subsystem.h"
#include "platform/web/WebRequest.h"

namespace eng {

class WebService : public Subsystem {
public:
    WebService();
    ~WebService() override;

    // How long a frame may wait for network activity while requests run, in
    // milliseconds: 0 in the game; tests set a few so their frame loops rest.
    int pollWaitMs = 0;

    void Input() override;

    void Start(const std::shared_ptr<WebRequest::State>& state);
    void Cancel(WebRequest::State& state);
    size_t running() const { return running_.size(); }

private:
    void Finish(WebRequest::State& state, int result);
    void Release(WebRequest::State& state);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> running_;
};

}  // namespace eng
