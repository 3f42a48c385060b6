#pragma once
// The built game run as a child process, its output read through pipes, for
// tests of what only a whole process shows: exit codes, messages, signals.
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class ChildProcess {
public:
    // Starts `args` (args[0] a path) with stdout and stderr piped; started() is false on failure.
    explicit ChildProcess(std::vector<std::string> args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Reads stderr until a line containing `fragment` (true) or the end of the output (false);
    // each wait looks past the line the last one found, so waiting twice finds two lines.
    bool WaitForErrorLine(const std::string& fragment);
    bool Signal(int signal) const;
    // Reads both outputs to their end and waits; the exit code, or -1 when the child did not exit.
    int Finish();

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    int exitCode_ = -1;
    bool finished_ = false;
    std::string out_, err_;
    size_t errScanned_ = 0;
    size_t errPastFound_ = 0;  // where the line the last wait found ends
};

// The path of the built game.
std::string HalteBinary();

}  // namespace test
