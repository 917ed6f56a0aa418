#pragma once
// A forked copy of the test process for tests of several processes (another copy of the game,
// a writer killed at a chosen moment). The child runs its body, which reports to the parent and
// can wait for its word, each through a pipe; it dies with the test process. The parent reads
// the reports, kills the child and reaps it.
//   ChildProcess holder([&](ChildProcess& self) { PreferenceStore store(file); self.Report(1); self.Stay(); });
//   holder.Receive<char>();   // it holds the file now
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace engine::testing {

class ChildProcess {
public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body) {
        if (pipe(reports) != 0 || pipe(words) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(reports[0]);
            close(words[1]);
            body(*this);
            _exit(0);
        }
        close(reports[1]);
        close(words[0]);
    }
    ~ChildProcess() {
        Kill();
        Wait();
        if (reports[0] >= 0) close(reports[0]);
        if (words[1] >= 0) close(words[1]);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }

    // In the child: tells the parent a value; waits (until killed) where the body says.
    template <class T>
    void Report(const T& value) {
        if (write(reports[1], &value, sizeof value) != ssize_t(sizeof value)) _exit(4);
    }
    [[noreturn]] void Stay() {
        for (;;) pause();
    }
    // In the child: waits for the parent's word.
    template <class T>
    T Await() {
        T value{};
        if (read(words[0], &value, sizeof value) != ssize_t(sizeof value)) _exit(4);
        return value;
    }

    // In the parent: the next report, none once the child has ended without one.
    template <class T>
    std::optional<T> Receive() {
        T value{};
        if (read(reports[0], &value, sizeof value) != ssize_t(sizeof value)) return std::nullopt;
        return value;
    }
    template <class T>
    bool Tell(const T& value) {
        return write(words[1], &value, sizeof value) == ssize_t(sizeof value);
    }
    void Kill() {
        if (pid > 0 && !reaped) kill(pid, SIGKILL);
    }
    // The child's end as waitpid tells it; -1 when it was already reaped.
    int Wait() {
        if (pid <= 0 || reaped) return -1;
        reaped = true;
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

private:
    int reports[2] = {-1, -1};
    int words[2] = {-1, -1};
    pid_t pid = -1;
    bool reaped = false;
};

}  // namespace engine::testing
