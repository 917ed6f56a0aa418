#include "platform/sdl/PaintingThreads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/sdl/FontLibrary.h"

namespace engine {

void PaintingThreads::Run(size_t count, const std::function<void(size_t, FontLibrary&)>& work) {
    const size_t threads = std::min<size_t>({kMost, count, std::max(1u, std::thread::hardware_concurrency())});
    while (helperFonts.size() + 1 < threads)
        helperFonts.push_back(std::make_unique<FontLibrary>(fonts, FontLibrary::SharingFiles{}));
    std::atomic<size_t> next{0};
    auto take = [&work, &next, count](FontLibrary* own) {
        for (size_t i = next++; i < count; i = next++) work(i, *own);
    };
    std::vector<std::thread> others;
    try {
        for (size_t t = 0; t + 1 < threads; ++t) others.emplace_back(take, helperFonts[t].get());
    } catch (const std::system_error&) {
        // Fewer threads do it: the ones that started and this one.
    }
    take(&fonts);
    for (std::thread& other : others) other.join();
}

}  // namespace engine
