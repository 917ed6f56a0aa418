#pragma once
// In-place Fisher-Yates shuffle drawing from the game's one shared random generator.
#include <utility>
#include <vector>

#include "engine/util/Random.h"

class ListShuffler {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
};
