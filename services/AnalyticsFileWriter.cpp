/*
 * Appends analytics lines to one JSON Lines file per stream without making callers wait for the
 * disk. Write packs a line into a shared buffer under the mutex and starts the writer thread when
 * needed. Loop swaps the buffer out, lets WriteBatch and WriteLine store it with the lock
 * released, then flushes the files. The buffer, line counts and warning flag are shared under the
 * mutex; the open files are used by the writer thread. The destructor lets that thread finish the
 * waiting lines before joining it.
 */
#include "services/AnalyticsFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kGatherTime{20};

// "2025-01-31T09:05:07.250Z"
void AppendUtcText(std::string& out, int64_t ms) {
    // 1738314307250 splits into 1738314307 seconds and 250 milliseconds, which gives the text
    // above. tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(ms % 1000));
    out += text;
}

}  // namespace

AnalyticsFileWriter::AnalyticsFileWriter(std::string folder) : AnalyticsFileWriter(std::move(folder), Limits{}) {}

AnalyticsFileWriter::AnalyticsFileWriter(std::string folder, Limits limits)
    : folder(std::move(folder)), limits(limits) {}

AnalyticsFileWriter::~AnalyticsFileWriter() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void AnalyticsFileWriter::Write(std::string_view stream, std::string_view members) {
    // The time is taken on the calling thread, so it tells when the event happened and not when
    // the batch was written.
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    // The length is stored in one byte, so a longer stream name is cut to 255 bytes.
    const auto nameLength = static_cast<uint8_t>(std::min<size_t>(stream.size(), 255));
    const auto membersLength = static_cast<uint32_t>(members.size());
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // Lines already swapped out by the writer no longer count here. A refused line is counted,
        // but the warning is posted once until a batch without failures clears the flag.
        if (waiting.size() + members.size() > limits.maxWaitingBytes) {
            ++dropped;
            if (warned) return;
            warned = true;
            engine::MainThreadQueue::Post([] {
                engine::Log::Warning("AnalyticsFileWriter: too many analytics lines are waiting; new ones are dropped");
            });
            return;
        }
        // One record is name length, name, time, members length, members. For stream "ads" with 20
        // bytes of members that is 1 + 3 + 8 + 4 + 20 = 36 bytes; WriteBatch must read the same
        // order.
        waiting.push_back(static_cast<char>(nameLength));
        waiting.append(stream.data(), nameLength);
        waiting.append(reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
        waiting.append(reinterpret_cast<const char*>(&membersLength), sizeof membersLength);
        waiting.append(members.data(), members.size());
        // Started under the lock, so two first callers cannot both create a thread.
        if (!thread.joinable()) thread = std::thread([this] { Loop(); });
        // A busy writer finds the line when it looks again; only an idle one is woken.
        if (++waitingLines > 1 || writingLines > 0) return;
    }
    wake.notify_one();
}

size_t AnalyticsFileWriter::QueuedLines() {
    std::lock_guard lock(mutex);
    return waitingLines + writingLines;
}

void AnalyticsFileWriter::Flush() {
    std::unique_lock lock(mutex);
    // A count rather than a flag, so several threads can flush at once; while it is above zero the
    // writer skips its gathering pause. Lines added by others meanwhile prolong the wait.
    ++flushing;
    wake.notify_one();
    drained.wait(lock, [this] { return waitingLines == 0 && writingLines == 0; });
    --flushing;
}

void AnalyticsFileWriter::Loop() {
    std::string batch;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || waitingLines > 0; });
        // Stopping ends the loop just when nothing waits, so accepted lines still get their turn.
        if (waitingLines == 0 && stopping) break;
        batch.swap(waiting);  // both keep their capacity
        // Keeps the swapped lines visible to Flush and QueuedLines until they have been written
        // and flushed.
        writingLines = waitingLines;
        waitingLines = 0;
        lock.unlock();
        failedInBatch = false;
        WriteBatch(batch);
        batch.clear();
        for (auto& [stream, open] : files)
            if (open.file && std::fflush(open.file) != 0) {
                Dropped(std::strerror(errno));
                std::clearerr(open.file);
            }
        lock.lock();
        // A batch without failures allows the next trouble to be logged again.
        if (!failedInBatch) warned = false;
        writingLines = 0;
        drained.notify_all();
        // Lines that come meanwhile gather into the next batch, so the callers seldom meet the
        // writer at the lock; a flush or the end does not wait.
        wake.wait_for(lock, kGatherTime, [this] { return stopping || flushing > 0; });
    }
    lock.unlock();
    CloseAll();
    drained.notify_all();
}

void AnalyticsFileWriter::WriteBatch(const std::string& batch) {
    size_t at = 0;
    while (at < batch.size()) {
        // char may be signed: without the cast a length of 200 could be read as a negative number.
        const size_t nameLength = static_cast<uint8_t>(batch[at]);
        const std::string stream = batch.substr(at + 1, nameLength);
        at += 1 + nameLength;
        int64_t milliseconds = 0;
        uint32_t membersLength = 0;
        // The numbers lie at arbitrary offsets in the buffer, so they are copied out instead of
        // being read through a cast pointer.
        std::memcpy(&milliseconds, batch.data() + at, sizeof milliseconds);
        at += sizeof milliseconds;
        std::memcpy(&membersLength, batch.data() + at, sizeof membersLength);
        at += sizeof membersLength;
        WriteLine(stream, milliseconds, std::string_view(batch).substr(at, membersLength));
        at += membersLength;
    }
}

void AnalyticsFileWriter::WriteLine(const std::string& stream, int64_t milliseconds, std::string_view members) {
    line.assign("{\"time\":\"");
    AppendUtcText(line, milliseconds);
    line += '"';
    // The members must be finished JSON pairs without braces, since nothing is escaped here: "a":1
    // is simply placed after the time and a comma.
    if (!members.empty()) {
        line += ',';
        line.append(members.data(), members.size());
    }
    line += "}\n";
    OpenFile* open = Open(stream);
    // With a limit of 1000, a 60-byte line rotates a file of 950 bytes, while a 50-byte line still
    // fits. An empty file takes a line of any length, which avoids rotating endlessly.
    if (open && open->size > 0 && open->size + line.size() > limits.maxFileBytes) {
        Rotate(stream, *open);
        open = Open(stream);
    }
    if (!open) {
        ++dropped;
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), open->file) != line.size()) {
        ++dropped;
        Dropped(std::strerror(errno));
        std::clearerr(open->file);
        return;
    }
    open->size += line.size();
    ++written;
}

AnalyticsFileWriter::OpenFile* AnalyticsFileWriter::Open(const std::string& stream) {
    auto found = files.find(stream);
    OpenFile& open = found != files.end() ? found->second : files[stream];
    // After a failure the entry stays with a null file, so the next line of the stream tries to
    // open it again.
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
    // Appending continues a file that already exists, so its present size has to count towards the
    // limit.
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
    // Runs from the oldest down so that no file overwrites one not yet moved: keeping 3, .3 is
    // removed, .2 becomes .3, .1 becomes .2. Errors are ignored, as some numbers may not exist
    // yet.
    for (int n = limits.keepOldFiles - 1; n >= 1; --n) fs::rename(numbered(n), numbered(n + 1), ec);
    if (limits.keepOldFiles > 0) fs::rename(PathOf(stream), numbered(1), ec);
    else fs::remove(PathOf(stream), ec);
}

void AnalyticsFileWriter::Dropped(const std::string& why) {
    // Set even when the warning is suppressed, so that Loop does not rearm it during lasting
    // trouble. The mutex is taken below, so the caller must not hold it.
    failedInBatch = true;
    {
        std::lock_guard lock(mutex);
        if (warned) return;
        warned = true;
    }
    // The text is captured by value, so the posted task does not depend on this writer still
    // existing.
    engine::MainThreadQueue::Post([why] {
        engine::Log::Warning("AnalyticsFileWriter: analytics lines are dropped: " + why);
    });
}

void AnalyticsFileWriter::CloseAll() {
    for (auto& [stream, open] : files)
        if (open.file) {
            // Closing also writes out what is still buffered; the null pointer marks the entry as
            // closed.
            std::fclose(open.file);
            open.file = nullptr;
        }
}
