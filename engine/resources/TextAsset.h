#pragma once
// A text resource: a content table, a translation table, a bank description.
#include <string>

namespace engine {

struct TextAsset {
    std::string path;
    std::string text;
};

}  // namespace engine
