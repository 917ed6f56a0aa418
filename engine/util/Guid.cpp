#include "engine/util/Guid.h"

#include <unistd.h>

#include <array>
#include <random>

namespace engine {

namespace {

// One generator per thread, seeded from the system's entropy; reseeded in a forked child
// so parent and child never hand out the same identifiers.
struct GuidSource {
    std::mt19937_64 engine;
    pid_t pid = -1;

    void Reseed() {
        std::random_device device;
        std::array<uint32_t, 8> words{};
        for (auto& w : words) w = device();
        std::seed_seq seq(words.begin(), words.end());
        engine.seed(seq);
        pid = getpid();
    }
};

}  // namespace

std::string Guid::NewGuidText() {
    thread_local GuidSource source;
    if (source.pid != getpid()) source.Reseed();
    uint64_t high = source.engine();
    uint64_t low = source.engine();
    high = (high & ~uint64_t(0xF000)) | 0x4000;                       // version 4
    low = (low & ~(uint64_t(0xC) << 60)) | (uint64_t(0x8) << 60);     // variant 10xx
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto put = [&](uint64_t bits, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) text += hex[(bits >> (i * 4)) & 0xF];
    };
    put(high >> 32, 8);
    text += '-';
    put(high >> 16, 4);
    text += '-';
    put(high, 4);
    text += '-';
    put(low >> 48, 4);
    text += '-';
    put(low, 12);
    return text;
}

}  // namespace engine
