#pragma once
// Pictures that arrive while the game runs (downloaded promotion pictures): PNG pictures kept in
// memory under a name, so that an image shows one as it shows a catalogue sprite. Their size is
// read from the picture's header here; the renderer decodes them when it first draws them, and
// again after one is replaced.
//   if (Sprite s = RuntimePictures::AddFile("Promotion/Pide", path)) image->sprite = s;
#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

class RuntimePictures {
public:
    struct Picture {
        std::string bytes;  // the PNG file
        int width = 0;
        int height = 0;
        uint64_t version = 0;  // grows with every replacement
    };

    static constexpr size_t kMaxBytes = 16u << 20;

    // The picture under the name (replacing one there); no picture (and nothing kept) when the
    // bytes are not a PNG picture.
    static Sprite Add(const std::string& name, std::string pngBytes);
    // The same from a file; no picture when it cannot be read or is larger than kMaxBytes.
    static Sprite AddFile(const std::string& name, const std::string& path);
    static const Picture* Find(const std::string& name);
    static void Remove(const std::string& name);
    static void Clear();

    // The width and height of a PNG picture's header; false for anything else.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);
};

}  // namespace engine
