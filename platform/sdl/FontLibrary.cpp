/*
 * Finds a file for a font face, maps it into memory and opens fonts from those bytes. Get drives
 * this: it asks its own table of open fonts first, then FindFile for the path and Map for the
 * bytes, both under the lock of the shared Files. Paths and mappings belong to all libraries that
 * share them, while open fonts and the record of logged failures belong to one library and are
 * used without a lock.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/util/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Known {
    const char* folder;  // under the root
    const char* fileName;
};

Known KnownFile(FontLibrary::Face face) {
    switch (face) {
        case FontLibrary::Face::Bold: return {"truetype/dejavu", "DejaVuSans-Bold.ttf"};
        case FontLibrary::Face::Emoji: return {"truetype/noto", "NotoColorEmoji.ttf"};
        default: return {"truetype/dejavu", "DejaVuSans.ttf"};
    }
}

const char* FaceName(FontLibrary::Face face) {
    switch (face) {
        case FontLibrary::Face::Bold: return "bold";
        case FontLibrary::Face::Emoji: return "emoji";
        default: return "regular";
    }
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Held while a font is opened or closed, by every library.
std::mutex& FontEngineLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

FontLibrary::FontLibrary(std::string fontsRoot) : root(std::move(fontsRoot)), shared(std::make_shared<Files>()) {}

// Starts with no open fonts; the shared pointer keeps the mappings until the last library using
// them is gone.
FontLibrary::FontLibrary(FontLibrary& sharing, SharingFiles) : root(sharing.root), shared(sharing.shared) {}

FontLibrary::~FontLibrary() {
    // Fonts are closed only while SDL_ttf is still running, and before the members go, since they
    // read from the mappings.
    if (TTF_WasInit()) {
        std::lock_guard hold(FontEngineLock());
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
    }
}

FontLibrary::Files::~Files() {
    // A font not closed (the library already ended) reads nothing more.
    for (auto& [path, file] : mapped)
        if (file.bytes) munmap(const_cast<void*>(file.bytes), file.size);
}

const FontLibrary::Mapped& FontLibrary::Map(const std::string& path) {
    std::map<std::string, Mapped>& mapped = shared->mapped;
    if (auto it = mapped.find(path); it != mapped.end()) return it->second;
    // A failure is stored too, with null bytes, so the file is not tried again; an empty file ends
    // the same way, since mmap refuses a length of zero.
    Mapped file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
        void* bytes = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) file = Mapped{bytes, size_t(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    return mapped[path] = file;
}

FontLibrary::Face FontLibrary::FaceForTerm(const std::string& fontTerm) {
    return fontTerm == "CarterOne" ? Face::Bold : Face::Regular;
}

std::string FontLibrary::Search(const std::string& fileName) const {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    }
    return {};
}

// The first .ttf with "Sans" in its name wins at once; failing that, the first other one met, in
// the unspecified order of the directories.
std::string FontLibrary::SearchAnyTextFont() const {
    std::string any;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->path().extension() != ".ttf" || name.find("Emoji") != std::string::npos) continue;
        if (name.find("Sans") != std::string::npos) return it->path().string();
        if (any.empty()) any = it->path().string();
    }
    return any;
}

const std::string& FontLibrary::FontFile(Face face) {
    std::lock_guard hold(shared->lock);
    return FindFile(face);
}

// Calls itself for the fallback of Bold, so the lock must already be held: taking the
// non-recursive mutex again would deadlock. An empty result is stored as well, so a failed search
// is neither repeated nor logged again. References into the map stay valid when later faces are
// added.
const std::string& FontLibrary::FindFile(Face face) {
    std::map<Face, std::string>& files = shared->paths;
    auto found = files.find(face);
    if (found != files.end()) return found->second;
    Known known = KnownFile(face);
    std::string usual = root + "/" + known.folder + "/" + known.fileName;
    std::string path = IsFile(usual) ? usual : Search(known.fileName);
    if (path.empty() && face == Face::Bold) path = FindFile(Face::Regular);
    if (path.empty() && face == Face::Regular) path = SearchAnyTextFont();
    if (path.empty()) {
        Log::Error(std::string("FontLibrary: no ") + FaceName(face) + " font (" + known.fileName +
                   ") under the font folders; " + (face == Face::Emoji ? "emoji" : "texts") + " are left out");
    } else if (path != usual) {
        Log::Warning(std::string("FontLibrary: the ") + FaceName(face) + " font is " + path);
    }
    return files[face] = path;
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and -3 share the font of size 1.
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(face, pixelSize);
    if (auto it = open.find(key); it != open.end()) return it->second;
    std::unique_lock files(shared->lock);
    const std::string path = FindFile(face);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        // A file that does not map is opened as a file, so its error is the library's own.
        const Mapped file = Map(path);
        // Let go before the engine lock is taken, so other libraries can look up files while this
        // font opens.
        files.unlock();
        SDL_RWops* source = file.bytes ? SDL_RWFromConstMem(file.bytes, int(file.size)) : nullptr;
        std::lock_guard hold(FontEngineLock());
        // The 1 makes SDL_ttf close the source, even when opening fails; the mapped bytes stay
        // with Files.
        font = source ? TTF_OpenFontRW(source, 1, pixelSize) : TTF_OpenFont(path.c_str(), pixelSize);
        if (!font && !complained[face]) {
            complained[face] = true;
            Log::Error("FontLibrary: " + path + " does not open: " + TTF_GetError());
        }
    }
    // Null is stored too, so a failed size is not opened again.
    open[key] = font;
    return font;
}

}  // namespace engine
