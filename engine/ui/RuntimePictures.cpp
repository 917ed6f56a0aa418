/*
 * Keeps PNG bytes in one map shared by the whole program and hands out sprites that carry only a
 * name and a size. AddFile reads a file and passes its bytes to Add, which checks the header
 * before storing anything, so a rejected picture leaves an earlier one under that name untouched.
 * Find returns a pointer into the map, which Remove or Clear makes invalid.
 */
#include "engine/ui/RuntimePictures.h"

#include <fstream>
#include <map>

#include "engine/util/Log.h"

namespace engine {

namespace {

std::map<std::string, RuntimePictures::Picture>& Pictures() {
    static std::map<std::string, RuntimePictures::Picture> pictures;
    return pictures;
}

// One counter serves the whole map, starting at 1, so a name that is removed and added again still
// gets a higher version than before.
uint64_t NextVersion() {
    static uint64_t version = 0;
    return ++version;
}

// The caller must make sure four bytes exist at the position. The casts through uint8_t keep bytes
// above 127 from sign-extending into the higher bits.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

}  // namespace

// The signature, then the first chunk, which must be IHDR: its length (13), name, width, height.
bool RuntimePictures::ReadPngSize(const std::string& bytes, int& width, int& height) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the signature (8) plus a whole IHDR chunk: length 4, name 4, data 13, checksum
    // 4. The checksum is not compared.
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature) != 0) return false;
    if (BigEndian(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
}

Sprite RuntimePictures::Add(const std::string& name, std::string pngBytes) {
    int width = 0, height = 0;
    if (name.empty() || pngBytes.size() > kMaxBytes || !ReadPngSize(pngBytes, width, height)) {
        Log::Warning("RuntimePictures: \"" + name + "\" is not a PNG picture");
        return Sprite();
    }
    Pictures()[name] = Picture{std::move(pngBytes), width, height, NextVersion()};
    return Sprite(name, width, height);
}

Sprite RuntimePictures::AddFile(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("RuntimePictures: cannot read " + path);
        return Sprite();
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast to size_t.
    if (size < 0 || size_t(size) > kMaxBytes) {
        Log::Warning("RuntimePictures: " + path + " is too large for a picture");
        return Sprite();
    }
    in.seekg(0);
    std::string bytes(size_t(size), '\0');
    in.read(bytes.data(), size);
    if (!in) {
        Log::Warning("RuntimePictures: cannot read " + path);
        return Sprite();
    }
    return Add(name, std::move(bytes));
}

const RuntimePictures::Picture* RuntimePictures::Find(const std::string& name) {
    auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : &it->second;
}

void RuntimePictures::Remove(const std::string& name) { Pictures().erase(name); }

void RuntimePictures::Clear() { Pictures().clear(); }

}  // namespace engine
