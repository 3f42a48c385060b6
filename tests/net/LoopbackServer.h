#pragma once
// A cpp-httplib server on 127.0.0.1 at a port the OS picks, run in a thread
// of the test. Handlers run on the server's threads: what they record is
// read by the test only after the request completed.
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class LoopbackServer {
public:
    LoopbackServer();
    // Serves HTTPS with the given certificate and key files.
    LoopbackServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackServer();

    httplib::Server& http() { return *server_; }
    // Binds and starts serving; false if no port could be had.
    bool Start();
    std::string Url(const std::string& path) const;
    int port() const { return port_; }

    // Holds a handler for up to `seconds`, or until the server goes away.
    void Hold(double seconds);

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
};

}  // namespace test
