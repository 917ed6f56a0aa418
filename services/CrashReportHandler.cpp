/*
 * Keeps the latest breadcrumb lines in process-wide buffers and, while armed, writes them with the
 * signal and the stack into a text file when a fatal signal arrives. Log fills the ring whether or
 * not collection is on. Arm copies the folder and prepares the stack walk and a spare stack before
 * it installs the handlers, so OnFatalSignal finds them ready. Disarm puts the former handlers
 * back. The buffers belong to the process and not to a handler object, so two objects would share
 * one ring.
 */
#include "services/CrashReportHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/util/Log.h"
#include "services/JsonLine.h"

namespace {

// What the signal handler may touch: fixed buffers filled before a crash, nothing allocated.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kBreadcrumbs = 32;
constexpr size_t kBreadcrumbLength = 240;

struct ArmedState {
    char folder[1024] = {};
    char breadcrumbs[kBreadcrumbs][kBreadcrumbLength] = {};
    // Counts up past the ring's size; the slot is the count modulo 32, so the 33rd line overwrites
    // the first. Wrapping to 0 keeps the order, since 32 divides the unsigned range.
    std::atomic<unsigned> nextBreadcrumb{0};
    // previous[i] belongs to kSignals[i]; Arm and Disarm rely on the same order.
    struct sigaction previous[std::size(kSignals)] = {};
    std::atomic<bool> handling{false};
};

// Never deleted, so a signal during static destruction still finds it. Arm calls this before it
// installs a handler, which keeps the allocation out of the handler.
ArmedState& State() {
    static ArmedState* state = new ArmedState();
    return *state;
}

// A stack for the handler itself: after a stack overflow the normal one has no room left to run
// it.
std::array<char, 64 * 1024>& AlternateStack() {
    static auto* stack = new std::array<char, 64 * 1024>();
    return *stack;
}

// write may take part of the text, so the rest is tried again; an error or no progress gives up,
// which prevents an endless loop.
void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// The decimal text of a number, without the C library's formatting (not safe in a handler).
struct Decimal {
    char text[24];
    explicit Decimal(long long value) {
        char digits[22];
        int n = 0;
        const bool negative = value < 0;
        // Negating as unsigned also covers the smallest long long, whose positive value does not
        // fit the signed type.
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        // Digits come out last first and are reversed below: -45 collects 5, 4 and ends as "-45".
        // The test at the end lets 0 yield "0".
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0 && n < 21);
        int k = 0;
        if (negative) text[k++] = '-';
        while (n > 0) text[k++] = digits[--n];
        text[k] = '\0';
    }
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

void WriteReport(int signal) {
    ArmedState& s = State();
    char path[1200];
    size_t at = 0;
    auto append = [&](const char* part) {
        for (; *part && at + 1 < sizeof path; ++part) path[at++] = *part;
        path[at] = '\0';
    };
    const long long now = static_cast<long long>(time(nullptr));
    append(s.folder);
    append("/crash-");
    append(Decimal(now).text);
    append("-");
    append(Decimal(getpid()).text);
    append(".txt");

    // Readable by the owner alone. If the file cannot be opened there is no report, but the signal
    // still ends the process.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Put(fd, "Brisola Kitchen crash report\nsignal: ");
    Put(fd, Decimal(signal).text);
    Put(fd, " (");
    Put(fd, SignalName(signal));
    Put(fd, ")\ntime: ");
    Put(fd, Decimal(now).text);
    Put(fd, " (seconds since 1970-01-01 UTC)\n\nstack:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    Put(fd, "\nlast breadcrumbs:\n");
    // The next slot to write is the oldest line, so reading starts there. After 35 lines it starts
    // at slot 3 and ends at slot 2; after 2 lines the 30 empty slots are skipped.
    const unsigned next = s.nextBreadcrumb.load();
    for (unsigned i = 0; i < kBreadcrumbs; ++i) {
        const char* line = s.breadcrumbs[(next + i) % kBreadcrumbs];
        if (!line[0]) continue;
        Put(fd, line);
        Put(fd, "\n");
    }
    close(fd);
}

void OnFatalSignal(int signal) {
    ArmedState& s = State();
    // A second fatal signal, such as a fault while the report is written, skips the report and
    // goes straight to the default action.
    if (!s.handling.exchange(true)) WriteReport(signal);
    // The signal ends the process as it would have without the handler.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal stays blocked while its own handler runs, so this one is delivered, with the
    // default action, when the handler returns.
    raise(signal);
}

}  // namespace

CrashReportHandler::CrashReportHandler(std::string reportFolder, std::shared_ptr<AnalyticsFileWriter> writer)
    : reportFolder(std::move(reportFolder)), writer(std::move(writer)) {}

CrashReportHandler::~CrashReportHandler() { Disarm(); }

void CrashReportHandler::Log(const std::string& message) {
    ArmedState& s = State();
    const unsigned slot = s.nextBreadcrumb.fetch_add(1) % kBreadcrumbs;
    // Longer messages are cut to 239 bytes in the ring; the analytics line keeps the whole text.
    const size_t length = std::min(message.size(), kBreadcrumbLength - 1);
    std::memcpy(s.breadcrumbs[slot], message.data(), length);
    s.breadcrumbs[slot][length] = '\0';
    if (writer) {
        JsonLine line;
        line.Text("call", "Crashlytics.Log").Text("message", message);
        writer->Write("firebase", line.Take());
    }
}

void CrashReportHandler::SetCrashlyticsCollectionEnabled(bool enabled) {
    // Arming twice would save our own handler as the previous one. After a failed Arm the flag is
    // still false, so a later call tries again.
    if (enabled == armed) return;
    if (enabled) Arm();
    else Disarm();
}

void CrashReportHandler::Arm() {
    std::error_code ec;
    std::filesystem::create_directories(reportFolder, ec);
    // At most 1023 characters, so that the copy below fits with its terminator.
    if (ec || reportFolder.size() >= sizeof(ArmedState::folder)) {
        engine::Log::Error("CrashReportHandler: crash reports cannot be kept in " + reportFolder);
        return;
    }
    ArmedState& s = State();
    std::memcpy(s.folder, reportFolder.c_str(), reportFolder.size() + 1);
    // The first stack walk loads its library; doing it now keeps that out of the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t alternate{};
    alternate.ss_sp = AlternateStack().data();
    alternate.ss_size = AlternateStack().size();
    sigaltstack(&alternate, nullptr);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action{};
        action.sa_handler = OnFatalSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &s.previous[i]);
    }
    armed = true;
    if (writer) {
        JsonLine line;
        line.Text("call", "SetCrashlyticsCollectionEnabled").Bool("enabled", true);
        writer->Write("firebase", line.Take());
    }
}

void CrashReportHandler::Disarm() {
    // An object that never armed must not write its unset previous actions over the current
    // handlers.
    if (!armed) return;
    ArmedState& s = State();
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &s.previous[i], nullptr);
    armed = false;
}
