/*
 * Runs the engine's web requests against real HTTP and HTTPS servers on the loopback address,
 * inside the test process. A test registers a handler, sends a request and steps frames until the
 * reply, an error or an abort shows. Handlers run on the server's threads while requests are sent
 * and read on the test thread, so a recorded request is shared under a mutex. Teardown has an
 * order: the engine, with its open connections, has to go before the server it talks to.
 */
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "net/LoopbackServer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebService.h"
#include "support/EngineFixture.h"

namespace test {
namespace {

// The server is a member of this class and the engine belongs to the base, so by C++ rules the
// server would be destroyed first. Resetting the engine in the destructor's body turns that order
// round.
class WebTest : public EngineTest {
protected:
    WebTest() {
        web().pollWaitMs = 5;
        EXPECT_TRUE(server.Start());
    }
    // The engine goes first: its web service closes the kept-alive connections
    // the server would otherwise wait out.
    ~WebTest() override { engine.reset(); }

    static eng::WebService& web() { return eng::Engine::Get().Service<eng::WebService>(); }

    // Steps frames until the request is done; false if it was not within the bound.
    bool FramesUntilDone(const eng::WebRequest& req, int maxFrames = 1000) {
        // The bound counts frames, not time. A request that is already done steps no frame.
        for (int i = 0; i < maxFrames && !req.isDone(); ++i) Frame();
        return req.isDone();
    }

    LoopbackServer server;
};

// Carries a copy of the request from the handler's thread to the test. Both sides take the mutex.
struct Seen {
    std::mutex mutex;
    httplib::Request request;
};

// The coroutine keeps references, not copies, so the request and both result variables must
// outlive it. The thread id is taken after the co_await to show where the routine was resumed.
eng::Routine AwaitReply(eng::WebRequest& req, std::thread::id& resumedOn, bool& resumed) {
    co_await req.Send();
    resumedOn = std::this_thread::get_id();
    resumed = true;
}

TEST_F(WebTest, APostCarriesItsFormAndHeadersAsSent) {
    Seen seen;
    server.http().Post("/upload", [&](const httplib::Request& r, httplib::Response& res) {
        std::lock_guard lock(seen.mutex);
        seen.request = r;
        res.set_content("stored", "text/plain");
    });
    const std::string json = "{\"player_money\":1234567,\"player_liveries\":[1,0]}";
    // Holds what form encoding must treat specially: spaces, bytes outside ASCII, and the signs %,
    // &, = and ?.
    const std::string name = "Bus Malam \xE2\x9C\x93 100% & = ?";
    // Makes the body long, where an HTTP client may choose to ask first with an Expect header or
    // to send in chunks. The header checks at the end rule out both.
    const std::string longField(3000, 'x');
    eng::WebRequest req = eng::WebRequest::Post(
        server.Url("/upload"), {{"email", "sopir.budi+1@contoh.id"}, {"data", json}, {"nama", name}, {"long", longField}});
    req.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    req.SetHeader("Accept-Encoding", "gzip, deflate");
    req.SetHeader("User-Agent", "runscope/0.1");

    std::thread::id resumedOn;
    bool resumed = false;
    engine->StartRoutine(AwaitReply(req, resumedOn, resumed));
    EXPECT_FALSE(req.isDone());
    // Waits for the routine to resume rather than for isDone(), because the resumption is part of
    // what is tested.
    for (int i = 0; i < 1000 && !resumed; ++i) Frame();
    ASSERT_TRUE(resumed);
    // The code after co_await must run on the thread that steps the frames, so game code there
    // needs no locking against the frame.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());

    EXPECT_FALSE(req.isError()) << req.error();
    EXPECT_EQ(req.responseCode(), 200);
    EXPECT_EQ(req.text(), "stored");  // the server gzips it; the client undoes that

    std::lock_guard lock(seen.mutex);
    const httplib::Request& r = seen.request;
    // In form encoding a space becomes +, a real + becomes %2B, and each byte of the check mark
    // gets its own escape. The fields keep the order in which they were given.
    const std::string body =
        "email=sopir.budi%2B1%40contoh.id"
        "&data=%7B%22player_money%22%3A1234567%2C%22player_liveries%22%3A%5B1%2C0%5D%7D"
        "&nama=Bus+Malam+%E2%9C%93+100%25+%26+%3D+%3F"
        "&long=" + longField;
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.get_param_value("email"), "sopir.budi+1@contoh.id");
    EXPECT_EQ(r.get_param_value("data"), json);
    EXPECT_EQ(r.get_param_value("nama"), name);
    EXPECT_EQ(r.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.get_header_value("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(r.get_header_value("User-Agent"), "runscope/0.1");
    // The length counts the encoded body, not the original field values.
    EXPECT_EQ(r.get_header_value("Content-Length"), std::to_string(body.size()));
    EXPECT_FALSE(r.has_header("Transfer-Encoding"));
    EXPECT_FALSE(r.has_header("Expect"));
    // A header set by the caller must replace any default of the client, not stand beside it.
    EXPECT_EQ(r.get_header_value_count("User-Agent"), 1u);
}

TEST_F(WebTest, AGetReturnsTheReplyBytes) {
    // Every byte value once, zero included, so a reply handled as a C string or as text would come
    // out short or changed.
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
    server.http().Get("/img/bus.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(all, "application/octet-stream");
    });
    eng::WebRequest req = eng::WebRequest::Get(server.Url("/img/bus.png"));
    req.Send();
    ASSERT_TRUE(FramesUntilDone(req));
    EXPECT_FALSE(req.isError()) << req.error();
    ASSERT_EQ(req.bytes().size(), 256u);
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(req.bytes()[i], i);
}

TEST_F(WebTest, StatusesOf400AndAboveAreErrorsWithTheirStatus) {
    server.http().Get(R"(/status/(\d+))", [](const httplib::Request& r, httplib::Response& res) {
        // The status comes from the path: /status/404 answers 404 with the body "reply 404".
        res.status = std::stoi(r.matches[1]);
        res.set_content("reply " + std::string(r.matches[1]), "text/plain");
    });
    const struct {
        int status;
        bool error;
    } cases[] = {{200, false}, {201, false}, {399, false}, {400, true}, {404, true}, {500, true}, {503, true}};
    // 399 and 400 sit on either side of the limit. Above it the error text names the status and
    // the reply body is still readable.
    for (const auto& c : cases) {
        eng::WebRequest req = eng::WebRequest::Get(server.Url("/status/" + std::to_string(c.status)));
        req.Send();
        ASSERT_TRUE(FramesUntilDone(req)) << c.status;
        EXPECT_EQ(req.responseCode(), c.status);
        EXPECT_EQ(req.isError(), c.error) << c.status;
        if (c.error) {
            EXPECT_NE(req.error().find(std::to_string(c.status)), std::string::npos) << req.error();
            EXPECT_EQ(req.text(), "reply " + std::to_string(c.status));
        } else {
            EXPECT_TRUE(req.error().empty()) << req.error();
        }
    }
}

TEST_F(WebTest, ARefusedConnectionIsAnErrorWithNoStatus) {
    std::string url;
    {
        // Starting a server and letting it go at the end of the block yields a port that existed a
        // moment ago and has nobody listening.
        LoopbackServer gone;
        ASSERT_TRUE(gone.Start());
        url = gone.Url("/api.php");
    }
    eng::WebRequest req = eng::WebRequest::Post(url, {{"email", "a@b.c"}});
    req.Send();
    ASSERT_TRUE(FramesUntilDone(req));
    EXPECT_TRUE(req.isError());
    // No reply arrived, so there is no status: 0 sets this apart from an error such as 404.
    EXPECT_EQ(req.responseCode(), 0);
    // Leaving off the first letter matches both "Connect" and "connect".
    EXPECT_NE(req.error().find("onnect"), std::string::npos) << req.error();
}

TEST_F(WebTest, ASlowServerRunsIntoTheTimeout) {
    server.http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold(2.0);
        res.set_content("late", "text/plain");
    });
    eng::WebRequest req = eng::WebRequest::Get(server.Url("/slow"));
    req.timeout = 0.3f;
    const auto began = std::chrono::steady_clock::now();
    req.Send();
    ASSERT_TRUE(FramesUntilDone(req));
    // 1.5 s lies between the 0.3 s timeout and the 2 s the handler holds, so passing means the
    // client gave up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500));
    EXPECT_TRUE(req.isError());
    EXPECT_NE(req.error().find("timed out"), std::string::npos) << req.error();
    EXPECT_TRUE(req.text().empty());
}

TEST_F(WebTest, AnOversizedReplyIsCutAtTheCapAndFlagged) {
    std::string big;
    // A repeating alphabet rather than one letter, so that a lost or shifted piece would change
    // the text.
    for (int i = 0; i < 100000; ++i) big += static_cast<char>('a' + i % 26);
    server.http().Get("/video.mp4", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    // The reply has 100000 bytes, so the last cap is a single byte short of it. What was read up
    // to the cap is kept, exactly cap bytes.
    for (size_t cap : {size_t{1000}, size_t{65536}, size_t{99999}}) {
        eng::WebRequest req = eng::WebRequest::Get(server.Url("/video.mp4"));
        req.maxReplyBytes = cap;
        req.Send();
        ASSERT_TRUE(FramesUntilDone(req)) << cap;
        EXPECT_TRUE(req.isError()) << cap;
        EXPECT_NE(req.error().find("longer than " + std::to_string(cap)), std::string::npos) << req.error();
        EXPECT_EQ(req.text(), big.substr(0, cap));
    }
    eng::WebRequest whole = eng::WebRequest::Get(server.Url("/video.mp4"));
    // The limit is inclusive: a reply exactly as long as the cap arrives whole and is no error.
    whole.maxReplyBytes = big.size();
    whole.Send();
    ASSERT_TRUE(FramesUntilDone(whole));
    EXPECT_FALSE(whole.isError()) << whole.error();
    EXPECT_EQ(whole.text(), big);
}

// Holds its request as a local of the coroutine, so the request lives and dies with the routine,
// and the routine with this component. The url is read when Start launches the routine and must be
// set before that.
class Uploader : public eng::Component {
public:
    std::string url;
    bool finished = false;
    void Start() override { StartRoutine("Upload", Upload()); }

private:
    eng::Routine Upload() {
        eng::WebRequest req = eng::WebRequest::Get(url);
        co_await req.Send();
        finished = true;
    }
};

TEST_F(WebTest, DestroyingTheAwaitingObjectAbortsItsRequest) {
    server.http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold(2.0);
        res.set_content("late", "text/plain");
    });
    auto& bus = eng::GameObject::Create("CloudDialog");
    auto& up = bus.AddComponent<Uploader>();
    up.url = server.Url("/slow");
    Frame();
    Frame();
    EXPECT_EQ(web().running(), 1u);
    eng::Destroy(bus);
    Frame();
    // The handler would hold the reply for 2 s, so a count of zero one frame after Destroy comes
    // from the abort, not from an answer.
    EXPECT_EQ(web().running(), 0u);
    // A few more frames, in which a resumption of the destroyed routine would come to light.
    for (int i = 0; i < 10; ++i) Frame();
}

TEST_F(WebTest, AHeaderWithALineBreakIsRefused) {
    Seen seen;
    server.http().Get("/test", [&](const httplib::Request& r, httplib::Response& res) {
        std::lock_guard lock(seen.mutex);
        seen.request = r;
        res.set_content("ok", "text/plain");
    });
    eng::WebRequest req = eng::WebRequest::Get(server.Url("/test"));
    // Sent as it stands, this value would reach the server as two headers, the second being
    // X-Admin. The whole header is dropped rather than cut at the break, and the request still
    // goes out with its other headers.
    req.SetHeader("X-Player", "Budi\r\nX-Admin: 1");
    req.SetHeader("Accept", "*/*");
    req.Send();
    ASSERT_TRUE(FramesUntilDone(req));
    EXPECT_TRUE(log.Contains("web: header \"X-Player\" refused"));
    std::lock_guard lock(seen.mutex);
    EXPECT_FALSE(seen.request.has_header("X-Admin"));
    EXPECT_FALSE(seen.request.has_header("X-Player"));
    EXPECT_EQ(seen.request.get_header_value("Accept"), "*/*");
}

TEST_F(WebTest, AServerCertificateThatIsNotTrustedFailsTheRequest) {
    const std::string cert = (dataDir.path() / "cert.pem").string();
    const std::string key = (dataDir.path() / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                             "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    LoopbackServer tls(cert, key);
    bool served = false;
    tls.http().Get("/api.php", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(tls.Start());
    eng::WebRequest req = eng::WebRequest::Get(tls.Url("/api.php"));
    req.Send();
    ASSERT_TRUE(FramesUntilDone(req));
    EXPECT_TRUE(req.isError());
    EXPECT_NE(req.error().find("certificate"), std::string::npos) << req.error();
    EXPECT_FALSE(served);
    // tls is a local of this test and is destroyed before the fixture's destructor would reset the
    // engine, so the reset has to happen here.
    engine.reset();  // its connections close before this server stops
}

TEST_F(WebTest, AnIdleServiceWaitsForNothing) {
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) Frame();
    // That is 2 ms a frame. Waiting the 5 ms set in the fixture on each frame would take 500 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace test
