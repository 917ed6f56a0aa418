#pragma once
// Writes the analytics lines of the desktop services, one JSON object a line, into
// "<folder>/<stream>.jsonl" on a thread of its own, so that a frame never waits for the disk.
// Each line gets the time it was handed over. A file that would grow past maxFileBytes is
// rotated first (<stream>.1.jsonl is the newest old one, keepOldFiles of them are kept). Lines
// that cannot be written (a full disk, a folder that cannot be made) or that find too much
// waiting are dropped, with one warning on the main thread until writing works again.
// Handed-over lines are packed into one buffer that the two threads swap, so a line costs the
// caller a copy and no allocation of its own. The thread starts with the first line.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class AnalyticsFileWriter {
public:
    struct Limits {
        uint64_t maxFileBytes = 1 << 20;
        int keepOldFiles = 3;
        size_t maxWaitingBytes = 8 << 20;
    };

    explicit AnalyticsFileWriter(std::string folder);
    AnalyticsFileWriter(std::string folder, Limits limits);
    ~AnalyticsFileWriter();  // writes what is waiting, then stops
    AnalyticsFileWriter(const AnalyticsFileWriter&) = delete;
    AnalyticsFileWriter& operator=(const AnalyticsFileWriter&) = delete;

    // members: the object's members without braces (JsonLine::Take); any thread.
    void Write(std::string_view stream, std::string_view members);
    // Waits until every line handed over so far is written or dropped.
    void Flush();

    // Lines in their files, lines dropped, and lines waiting, so far.
    uint64_t WrittenLines() const { return written; }
    uint64_t DroppedLines() const { return dropped; }
    size_t QueuedLines();

    const std::string& Folder() const { return folder; }
    std::string PathOf(const std::string& stream) const { return folder + "/" + stream + ".jsonl"; }

private:
    struct OpenFile {
        std::FILE* file = nullptr;
        uint64_t size = 0;
    };

    void Loop();
    void WriteBatch(const std::string& batch);
    void WriteLine(const std::string& stream, int64_t milliseconds, std::string_view members);
    OpenFile* Open(const std::string& stream);
    void Rotate(const std::string& stream, OpenFile& open);
    void Dropped(const std::string& why);
    void CloseAll();

    const std::string folder;
    const Limits limits;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    // Records of lines waiting: stream name length (1 byte), name, time (8 bytes), members
    // length (4 bytes), members.
    std::string waiting;
    size_t waitingLines = 0;
    size_t writingLines = 0;
    bool stopping = false;
    int flushing = 0;  // callers waiting in Flush
    bool warned = false;  // guarded by mutex; one warning per spell of dropped lines
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> dropped{0};

    // Touched by the writing thread only.
    std::map<std::string, OpenFile, std::less<>> files;
    std::string line;
    bool folderMade = false;
    bool failedInBatch = false;

    std::thread thread;  // started by the first line, under mutex
};
