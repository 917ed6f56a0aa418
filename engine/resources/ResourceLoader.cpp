#include "engine/resources/ResourceLoader.h"

#include <fstream>
#include <sstream>

namespace engine {

FileResourceLoader::FileResourceLoader(std::string root) : root(std::move(root)) {}

std::optional<std::string> FileResourceLoader::ReadText(const std::string& path) const {
    if (path.find("..") != std::string::npos) return std::nullopt;  // stay inside the assets
    for (const char* ext : {".json", ".csv", ".txt", ""}) {
        std::ifstream in(root + "/" + path + ext, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) continue;
        return text.str();
    }
    return std::nullopt;
}

std::optional<std::string> MemoryResourceLoader::ReadText(const std::string& path) const {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
