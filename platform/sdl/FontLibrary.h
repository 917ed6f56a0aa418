#pragma once
// The fonts of texts and emoji, found by path with a search under the font folders, opened
// once per face and pixel size. The font term "CarterOne" is the bold display face; every
// other term is the regular face. A face with no file is logged once and gives none. Each file
// is mapped into memory once and its fonts read from there, so drawing a glyph reads no file.
// A library made from another shares its files and opens fonts of its own, for drawing on
// another thread; fonts are opened and closed under one lock, since the font engine's shared
// state is not thread-safe.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    enum class Face { Regular, Bold, Emoji };
    // The one size at which the colour emoji font has its pictures.
    static constexpr int kEmojiSize = 109;

    explicit FontLibrary(std::string fontsRoot = "/usr/share/fonts");
    // Fonts of its own over the files of sharing (which must outlive it).
    struct SharingFiles {};
    FontLibrary(FontLibrary& sharing, SharingFiles);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static Face FaceForTerm(const std::string& fontTerm);

    // The file of a face: its usual path under the root, else a file of that name anywhere
    // under it, else (text faces) another face's or any font file found; empty when none.
    const std::string& FontFile(Face face);
    // Needs TTF_Init. None when the face has no file or it does not open.
    TTF_Font* Get(Face face, int pixelSize);
    TTF_Font* Emoji() { return Get(Face::Emoji, kEmojiSize); }

private:
    // FontFile, with the files' lock held.
    const std::string& FindFile(Face face);
    std::string Search(const std::string& fileName) const;
    std::string SearchAnyTextFont() const;

    // A font file mapped read-only; none when it does not open.
    struct Mapped {
        const void* bytes = nullptr;
        size_t size = 0;
    };
    // The files of a library and those made from it.
    struct Files {
        std::mutex lock;
        std::map<std::string, Mapped> mapped;
        std::map<Face, std::string> paths;
        ~Files();
    };
    const Mapped& Map(const std::string& path);

    std::string root;
    std::shared_ptr<Files> shared;
    std::map<std::pair<Face, int>, TTF_Font*> open;
    std::map<Face, bool> complained;
};

}  // namespace engine
