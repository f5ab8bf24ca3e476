// Spawning a program and watching its resident memory's high-water mark.
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

// Runs a program through posix_spawn and reports whether it exited with 0. SpawnArgs holds the
// strings behind the argument and environment pointers for both run functions. runProgram either
// just waits or polls residentPeak until the program ends, while runProgramReading hands lines
// from a pipe to a callback, which may itself read or restart the peak by process id.
extern char** environ;

namespace bench {

const char* const kLinesPath = "/dev/fd/3";

namespace {

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// argv and envp for posix_spawn, pointing into the strings they are made of.
struct SpawnArgs {
    std::vector<std::string> args, entries;
    std::vector<char*> argv, envp;

    SpawnArgs(std::vector<std::string> a, const std::vector<std::string>& env) : args(std::move(a)), entries(env) {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
                return nameOf(mine) == nameOf(entry);
            });
            // A given entry wins over an inherited one of the same name: with "A=1" in env, an
            // inherited "A=0" is dropped.
            if (!replaced) entries.push_back(entry);
        }
        // Pointers are taken only once both lists are complete, because a growing vector moves its
        // strings.
        for (auto& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        for (auto& s : entries) envp.push_back(s.data());
        envp.push_back(nullptr);
    }
};

bool exitedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

double residentPeak(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this figure in kB: "VmHWM: 2048 kB" becomes 2097152 bytes.
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
    }
    // Also reached once the process has ended, since its status then has no such line.
    return -1;
}

bool restartResidentPeak(pid_t pid) {
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    // Writing 5 makes Linux reset the peak to the current resident size.
    clear << "5";
    // Without the flush, a refused write would not show in the stream's state yet.
    clear.flush();
    return bool(clear);
}

bool runProgram(std::vector<std::string> args, double* peak, const std::vector<std::string>& env) {
    SpawnArgs spawn(std::move(args), env);
    pid_t pid = 0;
    if (posix_spawn(&pid, spawn.argv[0], nullptr, nullptr, spawn.argv.data(), spawn.envp.data()) != 0) return false;
    int status = 0;
    if (!peak) return waitpid(pid, &status, 0) == pid && exitedWell(status);
    *peak = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return false;
        *peak = std::max(*peak, residentPeak(pid));
        // The kernel keeps the mark itself, so a short spike between two looks still counts; only
        // growth after the last look is missed.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitedWell(status);
}

bool runProgramReading(std::vector<std::string> args, const std::vector<std::string>& env,
                       const std::function<void(pid_t, const std::string&)>& onLine) {
    int lines[2];
    if (pipe2(lines, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy: only descriptor 3 reaches the program.
    posix_spawn_file_actions_adddup2(&actions, lines[1], 3);
    SpawnArgs spawn(std::move(args), env);
    pid_t pid = 0;
    const bool started =
        posix_spawn(&pid, spawn.argv[0], &actions, nullptr, spawn.argv.data(), spawn.envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end open, the read below would never see end of file.
    close(lines[1]);
    if (started) {
        std::string pending;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = read(lines[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buffer, size_t(n));
            size_t start = 0;
            for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
                onLine(pid, pending.substr(start, end - start));
            }
            // A read can end mid-line: "ab\ncd" hands over "ab" and keeps "cd" for the next read.
            pending.erase(0, start);
        }
    }
    close(lines[0]);
    int status = 0;
    return started && waitpid(pid, &status, 0) == pid && exitedWell(status);
}

}  // namespace bench
