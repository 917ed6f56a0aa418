#pragma once
// A frame's or a load's pieces of work spread over a few threads for the length of one call.
#include <cstddef>
#include <functional>

namespace engine {

class WorkThreads {
public:
    static constexpr size_t kMost = 4;  // the calling thread included

    // How many threads a call with count pieces uses: at most kMost, the processor's cores and count.
    static size_t For(size_t count);
    // Calls work(piece, thread) once for every piece below count, on the calling thread (0) and
    // For(count) - 1 others started for the call (1, 2...); returns when all are done. Fewer
    // do the work when a thread cannot be started.
    static void Run(size_t count, const std::function<void(size_t piece, size_t thread)>& work);
};

}  // namespace engine
