#pragma once
// Where resource texts come from: the assets folder, or memory in tests.
#include <map>
#include <optional>
#include <string>

namespace engine {

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // The text stored for a resource path (no extension), or none.
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
};

// Reads "<root>/<path><ext>" for the first of ".json", ".csv", ".txt", "" that is a file.
class FileResourceLoader : public ResourceLoader {
public:
    explicit FileResourceLoader(std::string root);
    std::optional<std::string> ReadText(const std::string& path) const override;
    // Whether ReadText finds a file for the path: a regular file that opens, not read.
    bool Opens(const std::string& path) const;
    const std::string& Root() const { return root; }

private:
    std::string root;
};

class MemoryResourceLoader : public ResourceLoader {
public:
    void Add(const std::string& path, std::string text) { texts[path] = std::move(text); }
    std::optional<std::string> ReadText(const std::string& path) const override;

private:
    std::map<std::string, std::string> texts;
};

}  // namespace engine
