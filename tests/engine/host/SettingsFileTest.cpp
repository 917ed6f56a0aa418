// The player's settings file: read, never written; a bad file is logged once and means the
// defaults; a setting of the wrong type means its own default.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/SettingsFile.h"
#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::SettingsFile;

class SettingsFileTest : public ::testing::Test {
protected:
    // Puts the text in the test's settings file and returns its path for the SettingsFile
    // constructor. The temporary stream closes at the end of its statement, so the text is on disk
    // before anything reads it.
    std::string Write(const std::string& text) {
        const std::string path = folder.Path("settings.json");
        std::ofstream(path) << text;
        return path;
    }
    engine::testing::TempFolder folder{"settings_file"};
    // Captures from before the test body runs, so the error counts take in both opening the file
    // and reading from it.
    engine::LogCapture logs;
};

TEST_F(SettingsFileTest, SettingsAreReadBySectionAndKey) {
    SettingsFile settings(Write(R"({"remoteConfig": {"url": "https://config.example/c.json", "timeoutSeconds": 4}})"));
    EXPECT_EQ(settings.ReadText("remoteConfig", "url", ""), "https://config.example/c.json");
    EXPECT_EQ(settings.ReadNumber("remoteConfig", "timeoutSeconds", 10.0), 4.0);
    // An absent section and, on the next line, an absent key in a present section both give the
    // caller's default. Neither counts as an error.
    EXPECT_EQ(settings.ReadText("cloudStorage", "bucket", "none"), "none");
    EXPECT_EQ(settings.ReadNumber("remoteConfig", "retries", 2.0), 2.0);
    EXPECT_EQ(logs.ErrorCount(), 0);
}

TEST_F(SettingsFileTest, AnAbsentFileMeansEveryDefaultQuietly) {
    SettingsFile settings(folder.Path("none.json"));
    EXPECT_EQ(settings.ReadText("remoteConfig", "url", "default"), "default");
    EXPECT_EQ(logs.ErrorCount(), 0);
}

struct BadFile {
    const char* name;
    const char* text;
    // GoogleTest finds this by argument lookup and prints the case by its name; otherwise it would
    // dump the bytes of the struct.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

// SettingsFileTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSettingsFileTest : public SettingsFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFileTest, IsLoggedOnceMeansTheDefaultsAndStaysAsItWas) {
    const std::string path = Write(GetParam().text);
    SettingsFile settings(path);
    EXPECT_EQ(settings.ReadText("remoteConfig", "url", "default"), "default");
    EXPECT_EQ(settings.ReadNumber("remoteConfig", "timeoutSeconds", 10.0), 10.0);
    // Two settings were read but one error is counted: the complaint is about the file, not about
    // each read.
    EXPECT_EQ(logs.ErrorCount(), 1);
    std::ifstream in(path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, GetParam().text) << "never overwritten";
}

// The cases go from text that is no complete JSON, through valid JSON whose top is not an object,
// to a good top whose section is a text. The last one still logs once, though both reads go to
// that same section.
INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFileTest,
                         ::testing::Values(BadFile{"CutShort", "{\"remoteConfig\": "},
                                           BadFile{"AListAtTheTop", "[1, 2]"},
                                           BadFile{"ATextAtTheTop", "\"text\""},
                                           BadFile{"ASectionThatIsAText",
                                                   R"({"remoteConfig": "https://config.example"})"}),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Here the file itself is sound, so the errors are counted by setting: the number where a text is
// wanted and the text where a number is wanted make two.
TEST_F(SettingsFileTest, ASettingOfTheWrongTypeIsLoggedAndReadsAsItsDefault) {
    SettingsFile settings(Write(R"({"remoteConfig": {"url": 5, "timeoutSeconds": "soon"}})"));
    EXPECT_EQ(settings.ReadText("remoteConfig", "url", "default"), "default");
    EXPECT_EQ(settings.ReadNumber("remoteConfig", "timeoutSeconds", 10.0), 10.0);
    EXPECT_EQ(logs.ErrorCount(), 2);
}

TEST_F(SettingsFileTest, TheFileLivesInTheConfigurationFolder) {
    // The expected path is this folder followed by the game's own folder and the file name.
    // Nothing is opened, so the folder need not exist.
    setenv("XDG_CONFIG_HOME", "/config/home", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/config/home/BrisolaKitchen/settings.json");
}

}  // namespace
