// Whether the assets folder holds a resource, told without reading it, as the reading itself
// finds it: under the first of its extensions, a file and not a folder, never outside the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/resources/ResourceLoader.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct StoredCase {
    const char* what;
    const char* path;  // asked for
    bool found;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }
};

class FileResourceLoaderTest : public ::testing::TestWithParam<StoredCase> {
protected:
    // The assets are a folder inside the test's own, so that one file can lie above them.
    void SetUp() override {
        fs::create_directories(Asset("Scenes/Folder.json"));  // a folder named as a file
        fs::create_directories(Asset("Localization"));
        std::ofstream(Asset("Scenes/Logo.json")) << "{}";
        std::ofstream(Asset("Localization/Terms.csv")) << "Key,Turkish\n";
        std::ofstream(Asset("Plain")) << "text";
        std::ofstream(folder.Path("Outside.json")) << "{}";
    }
    std::string Asset(const std::string& name) const { return folder.Path("assets/" + name); }

    engine::testing::TempFolder folder{"file_resource_loader"};
};

TEST_P(FileResourceLoaderTest, OpensWhereReadingFindsTheText) {
    const engine::FileResourceLoader files(folder.Path("assets"));
    EXPECT_EQ(files.Opens(GetParam().path), GetParam().found);
    EXPECT_EQ(files.ReadText(GetParam().path).has_value(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileResourceLoaderTest,
                         ::testing::Values(StoredCase{"a json file", "Scenes/Logo", true},
                                           StoredCase{"a csv file", "Localization/Terms", true},
                                           StoredCase{"a file without extension", "Plain", true},
                                           StoredCase{"a missing file", "Scenes/Missing", false},
                                           StoredCase{"a folder in its place", "Scenes/Folder", false},
                                           StoredCase{"a file above the root", "../Outside", false}),
                         CaseName());

}  // namespace
