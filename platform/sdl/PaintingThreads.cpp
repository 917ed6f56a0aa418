/*
 * Runs the pieces on WorkThreads, pairing thread 0 with the caller's fonts and thread n with
 * helper n - 1.
 */
#include "platform/sdl/PaintingThreads.h"

#include "engine/util/WorkThreads.h"
#include "platform/sdl/FontLibrary.h"

namespace engine {

void PaintingThreads::Run(size_t count, const std::function<void(size_t, FontLibrary&)>& work) {
    // Filled before the threads start, so the vector does not grow while they read it.
    while (helperFonts.size() + 1 < WorkThreads::For(count))
        helperFonts.push_back(std::make_unique<FontLibrary>(fonts, FontLibrary::SharingFiles{}));
    WorkThreads::Run(count, [&](size_t piece, size_t thread) {
        work(piece, thread == 0 ? fonts : *helperFonts[thread - 1]);
    });
}

}  // namespace engine
