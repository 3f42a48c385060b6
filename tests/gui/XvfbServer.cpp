/*
 * Runs a private Xvfb as a child process and starts programs against its display. The constructor
 * hands the server the write end of a pipe and blocks until the display number arrives on the read
 * end; the destructor terminates the child and reaps it. RunWithDisplay needs no server object,
 * just the display string, so the server must outlive the call.
 */
#include "gui/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace test {

static constexpr const char* kXvfb = "/usr/bin/Xvfb";

bool XvfbServer::installed() { return ::access(kXvfb, X_OK) == 0; }

XvfbServer::XvfbServer(const std::string& screen) {
    if (!installed()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<std::string> args = {kXvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                     "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawn(&pid_, kXvfb, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        // A failed posix_spawn leaves the pid unspecified, and the destructor signals whatever
        // positive pid it finds, so it is put back to -1.
        pid_ = -1;
        return;
    }
    // The read ends with the number, or at end of file when the server died.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

int RunWithDisplay(std::vector<std::string> args, const std::string& display) {
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
    // Inherited copies of the two variables are dropped, so the child sees one value for each.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("SDL_AUDIODRIVER=", 0) != 0)
            env.push_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Pointers are taken once env is complete; a later push_back could move the strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit code and gives -1.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace test
