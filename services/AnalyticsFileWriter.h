#pragma once
// Writes the analytics lines of the desktop services, one JSON object a line, into
// "<folder>/<stream>.jsonl" on a thread of its own, so that a frame never waits for the disk.
// Each line gets the time it was handed over. A file that would grow past maxFileBytes is
// rotated first (<stream>.1.jsonl is the newest old one, keepOldFiles of them are kept). Lines
// that cannot be written (a full disk, a folder that cannot be made) or that find the queue
// full are dropped, with one warning on the main thread until writing works again.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class AnalyticsFileWriter {
public:
    struct Limits {
        uint64_t maxFileBytes = 1 << 20;
        int keepOldFiles = 3;
        size_t maxQueuedLines = 20000;
    };

    explicit AnalyticsFileWriter(std::string folder);
    AnalyticsFileWriter(std::string folder, Limits limits);
    ~AnalyticsFileWriter();  // writes what is queued, then stops
    AnalyticsFileWriter(const AnalyticsFileWriter&) = delete;
    AnalyticsFileWriter& operator=(const AnalyticsFileWriter&) = delete;

    // members: the object's members without braces (JsonLine::Take); any thread.
    void Write(const std::string& stream, std::string members);
    // Waits until every line handed over so far is written or dropped.
    void Flush();

    const std::string& Folder() const { return folder; }
    std::string PathOf(const std::string& stream) const { return folder + "/" + stream + ".jsonl"; }

private:
    struct Line {
        std::string stream;
        std::chrono::system_clock::time_point time;
        std::string members;
    };
    struct OpenFile {
        std::FILE* file = nullptr;
        uint64_t size = 0;
    };

    void Loop();
    void WriteLine(const Line& line);
    OpenFile* Open(const std::string& stream);
    void Rotate(const std::string& stream, OpenFile& open);
    void Dropped(const std::string& why);
    void CloseAll();

    const std::string folder;
    const Limits limits;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<Line> queue;
    size_t writing = 0;
    bool stopping = false;
    bool warned = false;  // guarded by mutex; one warning per spell of dropped lines

    // Touched by the writing thread only.
    std::map<std::string, OpenFile> files;
    bool folderMade = false;
    bool failedInBatch = false;

    std::thread thread;
};
