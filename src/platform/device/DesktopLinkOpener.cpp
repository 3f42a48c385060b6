/*
 * Finds xdg-open on the search path and starts it with the link, once IsAllowed has accepted that
 * link. Open logs each refusal or failure and returns false; true means only that the launcher
 * reported a start, not that a browser showed the page.
 */
#include "platform/device/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace eng {

DesktopLinkOpener::DesktopLinkOpener(Launcher launch, std::string searchPath)
    : launch_(std::move(launch)), searchPath_(std::move(searchPath)) {}

std::string DesktopLinkOpener::FindProgram(const std::string& name) const {
    std::string path = searchPath_;
    if (path.empty())
        if (const char* env = std::getenv("PATH")) path = env;
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH traditionally means the current folder; it is skipped here.
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool DesktopLinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log("open link refused: only https links are opened");
        return false;
    }
    const std::string program = FindProgram("xdg-open");
    if (program.empty()) {
        Log("open link: xdg-open is not installed; the link is " + std::string(url));
        return false;
    }
    if (!launch_ || !launch_({program, std::string(url)})) {
        Log("open link: xdg-open could not be started");
        return false;
    }
    return true;
}

bool DesktopLinkOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers borrow argv's strings, so argv must stay alive until the spawn returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does no path search, so argv[0] has to be a path, and it returns an error number
    // instead of setting errno.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped off the main thread, so the game never waits for the browser.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace eng
