/*
 * Runs a program with its stdout and stderr on two pipes and collects what it prints in two
 * strings. WaitForErrorLine reads only stderr, as far as it needs, while the child is still
 * running. Finish then drains the rest of both pipes, reaps the child and keeps the exit code for
 * later calls, so stdout is empty until then. The destructor kills a child that was never
 * finished.
 */
#include "app/ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

extern char** environ;

namespace test {

namespace {

// Appends what `fd` has to `to`; false at its end.
bool ReadSome(int fd, std::string& to) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    to.append(buffer, size_t(n));
    return true;
}

}  // namespace

std::string HalteBinary() { return std::string(HALTE_BINARY_DIR) + "/halte"; }

ChildProcess::ChildProcess(std::vector<std::string> args) {
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0) return;
    if (::pipe(errPipe) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    // The parent's copies of the write ends are closed next. While one stayed open, reading would
    // never reach the end, even after the child had gone.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, SIGKILL);
        Finish();
    }
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
}

bool ChildProcess::WaitForErrorLine(const std::string& fragment) {
    for (;;) {
        // A fragment can be split between two reads, so the search steps back by its length: with
        // 4096 bytes scanned and 20 characters wanted it starts at 4076, but never before the end
        // of the last match.
        const size_t from = std::max(errPastFound_, errScanned_ > fragment.size() ? errScanned_ - fragment.size() : 0);
        const size_t found = err_.find(fragment, from);
        if (found != std::string::npos) {
            errPastFound_ = found + fragment.size();  // the next wait looks past this line
            return true;
        }
        errScanned_ = err_.size();
        if (errFd_ < 0 || !ReadSome(errFd_, err_)) return false;
    }
}

bool ChildProcess::Signal(int signal) const { return pid_ > 0 && ::kill(pid_, signal) == 0; }

int ChildProcess::Finish() {
    if (finished_) return exitCode_;
    // Both pipes are drained together, so a child filling one cannot stall on it.
    std::vector<pollfd> fds;
    if (outFd_ >= 0) fds.push_back({outFd_, POLLIN, 0});
    if (errFd_ >= 0) fds.push_back({errFd_, POLLIN, 0});
    while (!fds.empty()) {
        if (::poll(fds.data(), fds.size(), -1) < 0) break;
        for (size_t i = 0; i < fds.size();) {
            // A hangup may arrive without POLLIN, so any event leads to a read, which then reports
            // the end. After the erase, `i` already names the next pipe.
            if (fds[i].revents && !ReadSome(fds[i].fd, fds[i].fd == outFd_ ? out_ : err_)) {
                fds.erase(fds.begin() + std::ptrdiff_t(i));
                continue;
            }
            ++i;
        }
    }
    int status = 0;
    // A child ended by a signal, or never started, leaves the code at -1.
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    finished_ = true;
    return exitCode_;
}

}  // namespace test
