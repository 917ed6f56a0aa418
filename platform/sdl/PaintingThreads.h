#pragma once
// A frame's painting spread over a few threads (WorkThreads): the calling one with its own
// fonts, each other with fonts of its own over the same files (made on first need and kept by
// the caller), since one font object is not safe to draw from two threads.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FontLibrary;

class PaintingThreads {
public:
    PaintingThreads(FontLibrary& fonts, std::vector<std::unique_ptr<FontLibrary>>& helperFonts)
        : fonts(fonts), helperFonts(helperFonts) {}

    // Fewer pieces than this are made on their first use: starting the threads, which waits while
    // another thread opens a library, costs more than the few pieces take.
    static constexpr size_t kFewest = 8;

    // Calls work(i, fonts of the thread) once for every i below count; returns when all are done.
    void Run(size_t count, const std::function<void(size_t, FontLibrary&)>& work);

private:
    FontLibrary& fonts;
    std::vector<std::unique_ptr<FontLibrary>>& helperFonts;
};

}  // namespace engine
