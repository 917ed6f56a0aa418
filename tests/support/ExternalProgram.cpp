/*
 * Runs other programs for tests, either to their end with both outputs collected, or in the
 * background with standard output read line by line. Both ways go through Spawn, which prepares
 * everything before the fork and gives the child the write ends of pipes. The parent then closes
 * its own write ends at once, because a reader sees the end of output only when no writer is left.
 * Text read beyond one line waits in pending for the next ReadLine, and Stop, also called by the
 * destructor, ends a background program.
 */
#include "support/ExternalProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1;
    int write = -1;
    bool Open() {
        int fds[2];
        // Close-on-exec keeps stray pipe ends out of the started program; the copies dup2 makes on
        // 1 and 2 lack the flag and stay open.
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
};

// The test's own variables, changed by the options: a value sets or replaces, none removes.
// Splitting at the first '=' keeps "A=b=c" as A with "b=c".
std::vector<std::string> Environment(const ExternalProgram::Options& options) {
    std::map<std::string, std::string> variables;
    for (char** at = environ; at && *at; ++at) {
        const std::string entry = *at;
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : options.environment) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : variables) out.push_back(name + "=" + value);
    return out;
}

// Starts argv with its output (and errors, when errFd is given) sent to the pipes' write ends.
// It gets a hang-up signal should the test process die first, so no server outlives a test.
pid_t Spawn(const std::vector<std::string>& argv, const ExternalProgram::Options& options, int outFd, int errFd) {
    if (argv.empty()) return -1;
    // envp and argp point into env and args, so these must stay unchanged until exec.
    std::vector<std::string> env = Environment(options);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    // The parent may have died before prctl took effect, and then no signal would come.
    if (getppid() != parent) _exit(127);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    dup2(outFd, 1);
    if (errFd >= 0) dup2(errFd, 2);
    if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0) _exit(127);
    // Returns only on failure, so a program that cannot be run counts as started and exits with
    // 127.
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
}

}  // namespace

ExternalProgram::Result ExternalProgram::Run(const std::vector<std::string>& argv, const Options& options) {
    Result result;
    Pipe out, err;
    if (!out.Open() || !err.Open()) return result;
    const pid_t child = Spawn(argv, options, out.write, err.write);
    out.CloseWrite();
    err.CloseWrite();
    result.started = child > 0;
    const auto deadline = Clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
    pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open = result.started ? 2 : 0;
    // Both pipes are drained together; a child blocked on a full one would never finish the other.
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            break;
        }
        if (poll(fds, 2, int(left)) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, size_t(got));
            } else {
                // poll skips a negative descriptor, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(out.read);
    close(err.read);
    if (!result.started) return result;
    if (result.timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

ExternalProgram::ExternalProgram(const std::vector<std::string>& argv, const Options& options) {
    Pipe out;
    if (!out.Open()) return;
    // Without errFd the errors go where the test's own go.
    pid = Spawn(argv, options, out.write, -1);
    out.CloseWrite();
    outFd = out.read;
}

ExternalProgram::~ExternalProgram() {
    Stop();
    if (outFd >= 0) close(outFd);
}

// On a timeout, text without a line end stays in pending: "a\nb" gives "a" and keeps "b" until its
// line end comes.
std::optional<std::string> ExternalProgram::ReadLine(double timeoutSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (pending.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (outFd < 0 || left <= 0) return std::nullopt;
        pollfd fd{outFd, POLLIN, 0};
        if (poll(&fd, 1, int(left)) <= 0) continue;
        char buffer[512];
        const ssize_t got = read(outFd, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending.append(buffer, size_t(got));
    }
    const size_t end = pending.find('\n');
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return line;
}

void ExternalProgram::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    // 100 tries of 10 ms give the program about a second to end by itself before it is killed.
    for (int tries = 0; tries < 100; ++tries) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
}
