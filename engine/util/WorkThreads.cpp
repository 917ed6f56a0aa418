/*
 * Spreads numbered pieces of work over threads that draw from one shared counter, so a thread done
 * with a cheap piece takes the next and no piece is handed out twice.
 */
#include "engine/util/WorkThreads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

size_t WorkThreads::For(size_t count) {
    // hardware_concurrency() may return 0 when the core count is unknown; the max with 1 keeps
    // such a machine at one thread.
    return std::min<size_t>({kMost, count, std::max(1u, std::thread::hardware_concurrency())});
}

void WorkThreads::Run(size_t count, const std::function<void(size_t piece, size_t thread)>& work) {
    std::atomic<size_t> next{0};
    auto take = [&work, &next, count](size_t thread) {
        for (size_t i = next++; i < count; i = next++) work(i, thread);
    };
    std::vector<std::thread> others;
    try {
        for (size_t t = 1; t < For(count); ++t) others.emplace_back(take, t);
    } catch (const std::system_error&) {
        // The ones that started and this one do it.
    }
    take(0);
    for (std::thread& other : others) other.join();
}

}  // namespace engine
