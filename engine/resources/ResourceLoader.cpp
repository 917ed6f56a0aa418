#include "engine/resources/ResourceLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Hands each regular file "<root>/<path><ext>" that opens, in the order of ReadText's endings,
// to use, until use takes one (returns true). A path that climbs out of the root finds none.
template <class Use>
bool EachFile(const std::string& root, const std::string& path, Use&& use) {
    if (path.find("..") != std::string::npos) return false;  // stay inside the assets
    for (const char* ext : {".json", ".csv", ".txt", ""}) {
        const std::string file = root + "/" + path + ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;  // a folder reads as no text
        std::ifstream in(file, std::ios::binary);
        if (in && use(file, in)) return true;
    }
    return false;
}

}  // namespace

FileResourceLoader::FileResourceLoader(std::string root) : root(std::move(root)) {}

std::optional<std::string> FileResourceLoader::ReadText(const std::string& path) const {
    std::optional<std::string> text;
    EachFile(root, path, [&](const std::string& file, std::ifstream& in) {
        // A file is read at its size in one go; through the stream when its size is not known.
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > 0) {
            std::string whole(size_t(size), '\0');
            if (in.read(whole.data(), std::streamsize(size)) && in.gcount() == std::streamsize(size)) {
                text = std::move(whole);
                return true;
            }
            in.clear();
            in.seekg(0);
        }
        std::ostringstream stream;
        stream << in.rdbuf();
        if (in.bad()) return false;
        text = stream.str();
        return true;
    });
    return text;
}

bool FileResourceLoader::Opens(const std::string& path) const {
    return EachFile(root, path, [](const std::string&, std::ifstream&) { return true; });
}

std::optional<std::string> MemoryResourceLoader::ReadText(const std::string& path) const {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
