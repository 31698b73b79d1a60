#pragma once
// A JACK server of a test's own on the dummy driver, under a name no other run
// uses at the same time, made this process's default server
// (JACK_DEFAULT_SERVER) while it runs. Ready when jack_lsp answers; stopped by
// its process id. Header-only, so that the benchmarks use it too.
//
// The names come from a small pool, each held by a file lock while its server
// runs: JACK keeps a registry of at most eight servers and frees the entry of a
// killed server only when a server of the same name starts again, so fresh
// names for every run would fill it up.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tw::test {

class JackServer {
public:
    JackServer() {
        if (!takeName()) {
            return;
        }
        // Servers that start at the same moment trip over each other in JACK's
        // shared registry: one starts at a time.
        const int startLock =
            ::open("/tmp/tonewright-test-jackd-start.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (startLock >= 0) {
            ::flock(startLock, LOCK_EX);
        }
        start();
        if (startLock >= 0) {
            ::close(startLock);
        }
    }
    ~JackServer() {
        stop();
        if (lockFd_ >= 0) {
            ::close(lockFd_); // releases the name
        }
    }
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }

    // Ends the server at once, as a crash would.
    void kill() { end(SIGKILL); }

    // Ends the server in order, and at once if it does not end within 5 s.
    void stop() { end(SIGTERM); }

private:
    static constexpr int poolSize = 4;

    void start() {
        // In synchronous mode the server waits for every client's cycle: on a
        // loaded test machine an asynchronous server skips a late client's
        // cycle, and the MIDI written in it is lost.
        pid_ = spawn({"jackd", "-n", name_, "--no-realtime", "--sync", "-d", "dummy", "-r", "48000",
                      "-p", "256"});
        if (pid_ <= 0) {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1; // the server ended on its own
                return;
            }
            if (answers()) {
                ready_ = true;
                ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill();
    }

    bool takeName() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            for (int i = 0; i < poolSize; ++i) {
                const std::string lock =
                    "/tmp/tonewright-test-jackd-" + std::to_string(i) + ".lock";
                const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (fd < 0) {
                    continue;
                }
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    lockFd_ = fd;
                    name_ = "tonewright_test_" + std::to_string(i);
                    return true;
                }
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void end(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 500 && !ended; ++i) {
                ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
        if (ready_) {
            ::unsetenv("JACK_DEFAULT_SERVER");
            ready_ = false;
        }
    }

    static pid_t spawn(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    bool answers() const {
        const pid_t pid = spawn({"jack_lsp", "-s", name_});
        if (pid <= 0) {
            return false;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string name_;
    int lockFd_ = -1;
    pid_t pid_ = -1;
    bool ready_ = false;
};

} // namespace tw::test
