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
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;  // a folder reads as no text
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        // A file is read at its size in one go; through the stream when its size is not known.
        const auto size = std::filesystem::file_size(file, ec);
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

bool FileResourceLoader::Opens(const std::string& path) const {
    if (path.find("..") != std::string::npos) return false;
    for (const char* ext : {".json", ".csv", ".txt", ""}) {
        const std::string file = root + "/" + path + ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (std::ifstream(file, std::ios::binary)) return true;
    }
    return false;
}

std::optional<std::string> MemoryResourceLoader::ReadText(const std::string& path) const {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
