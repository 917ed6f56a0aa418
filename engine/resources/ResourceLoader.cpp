#include "engine/resources/ResourceLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

FileResourceLoader::FileResourceLoader(std::string root) : root(std::move(root)) {}

std::optional<std::string> FileResourceLoader::ReadText(const std::string& path) const {
    if (path.find("..") != std::string::npos) return std::nullopt;  // stay inside the assets
    for (const char* ext : {".json", ".csv", ".txt", ""}) {
        const std::string file = root + "/" + path + ext;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        // A file is read at its size in one go; anything else through the stream.
        std::error_code ec;
        const auto size = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
        if (!ec && size > 0) {
            std::string whole(size_t(size), '\0');
            if (in.read(whole.data(), std::streamsize(size)) && in.gcount() == std::streamsize(size)) return whole;
            in.clear();
            in.seekg(0);
        }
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
