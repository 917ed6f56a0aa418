#include "services/AnalyticsFileWriter.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;

// "2025-01-31T09:05:07.250Z"
std::string UtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

AnalyticsFileWriter::AnalyticsFileWriter(std::string folder) : AnalyticsFileWriter(std::move(folder), Limits{}) {}

AnalyticsFileWriter::AnalyticsFileWriter(std::string folder, Limits limits)
    : folder(std::move(folder)), limits(limits), thread([this] { Loop(); }) {}

AnalyticsFileWriter::~AnalyticsFileWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void AnalyticsFileWriter::Write(const std::string& stream, std::string members) {
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        if (queue.size() < limits.maxQueuedLines) {
            queue.push_back({stream, std::chrono::system_clock::now(), std::move(members)});
        } else if (!warned) {
            warned = true;
            engine::MainThreadQueue::Post([] {
                engine::Log::Warning("AnalyticsFileWriter: too many analytics lines are waiting; new ones are dropped");
            });
            return;
        } else {
            return;
        }
    }
    wake.notify_one();
}

void AnalyticsFileWriter::Flush() {
    std::unique_lock lock(mutex);
    drained.wait(lock, [this] { return queue.empty() && writing == 0; });
}

void AnalyticsFileWriter::Loop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty() && stopping) break;
        std::deque<Line> batch;
        batch.swap(queue);
        writing = batch.size();
        lock.unlock();
        failedInBatch = false;
        for (const Line& line : batch) WriteLine(line);
        for (auto& [stream, open] : files)
            if (open.file && std::fflush(open.file) != 0) {
                Dropped(std::strerror(errno));
                std::clearerr(open.file);
            }
        lock.lock();
        if (!failedInBatch) warned = false;
        writing = 0;
        drained.notify_all();
    }
    lock.unlock();
    CloseAll();
    drained.notify_all();
}

void AnalyticsFileWriter::WriteLine(const Line& line) {
    std::string text = "{\"time\":\"" + UtcText(line.time) + "\"";
    if (!line.members.empty()) text += "," + line.members;
    text += "}\n";
    OpenFile* open = Open(line.stream);
    if (!open) return;
    if (open->size > 0 && open->size + text.size() > limits.maxFileBytes) {
        Rotate(line.stream, *open);
        open = Open(line.stream);
        if (!open) return;
    }
    if (std::fwrite(text.data(), 1, text.size(), open->file) != text.size()) {
        Dropped(std::strerror(errno));
        std::clearerr(open->file);
        return;
    }
    open->size += text.size();
}

AnalyticsFileWriter::OpenFile* AnalyticsFileWriter::Open(const std::string& stream) {
    OpenFile& open = files[stream];
    if (open.file) return &open;
    if (!folderMade) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            Dropped("the folder " + folder + " cannot be made: " + ec.message());
            return nullptr;
        }
        folderMade = true;
    }
    const std::string path = PathOf(stream);
    open.file = std::fopen(path.c_str(), "ab");
    if (!open.file) {
        Dropped(path + ": " + std::strerror(errno));
        return nullptr;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    open.size = ec ? 0 : static_cast<uint64_t>(size);
    return &open;
}

// <stream>.jsonl becomes <stream>.1.jsonl, the older ones move up by one, the oldest goes.
void AnalyticsFileWriter::Rotate(const std::string& stream, OpenFile& open) {
    std::fclose(open.file);
    open.file = nullptr;
    open.size = 0;
    std::error_code ec;
    auto numbered = [&](int n) { return folder + "/" + stream + "." + std::to_string(n) + ".jsonl"; };
    fs::remove(numbered(limits.keepOldFiles), ec);
    for (int n = limits.keepOldFiles - 1; n >= 1; --n) fs::rename(numbered(n), numbered(n + 1), ec);
    if (limits.keepOldFiles > 0) fs::rename(PathOf(stream), numbered(1), ec);
    else fs::remove(PathOf(stream), ec);
}

void AnalyticsFileWriter::Dropped(const std::string& why) {
    failedInBatch = true;
    {
        std::lock_guard lock(mutex);
        if (warned) return;
        warned = true;
    }
    engine::MainThreadQueue::Post([why] {
        engine::Log::Warning("AnalyticsFileWriter: analytics lines are dropped: " + why);
    });
}

void AnalyticsFileWriter::CloseAll() {
    for (auto& [stream, open] : files)
        if (open.file) {
            std::fclose(open.file);
            open.file = nullptr;
        }
}
