#pragma once
// Fresh folders under the test temp dir: MakeTempFolder names one (empty text when it cannot be
// made); a TempFolder also removes it with everything in it at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace engine::testing {

inline std::string MakeTempFolder(const std::string& prefix) {
    std::string pattern = ::testing::TempDir() + prefix + "_XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "engine_util") : path(MakeTempFolder(prefix)) {
        EXPECT_FALSE(path.empty()) << "no temporary folder could be made for " << prefix;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string Path(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

}  // namespace engine::testing
