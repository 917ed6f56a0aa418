// The analytics files of the desktop: one JSON object a line per stream, written off the main
// thread, rotated by size, and dropped with one warning when the disk is full.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameStateFixture.h"
#include "services/AnalyticsFileWriter.h"
#include "services/FileFacebookAppEvents.h"
#include "services/FileFirebaseAnalytics.h"
#include "services/FileGameAnalytics.h"
#include "services/JsonLine.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Adds two readers to the game state fixture, one for the files written and one for the warnings
// logged. The tests keep their files under the base's folder.
class AnalyticsFilesTest : public GameStateFixture {
protected:
    AnalyticsFilesTest() : GameStateFixture("analytics_files") {}

    // Parses one JSON value from each line, so a blank or half-written line makes parse throw and
    // fails the test. A file that cannot be opened gives an empty vector.
    std::vector<Json> Lines(const std::string& path) const {
        std::vector<Json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    // Counts warnings that begin with the given text: rfind from position 0 can match only at the
    // front of the line, so it works as a prefix test.
    size_t Warnings(const std::string& start) {
        size_t count = 0;
        for (const auto& entry : Logs().Entries())
            if (entry.level == engine::LogLevel::Warning && entry.line.rfind(start, 0) == 0) ++count;
        return count;
    }
};

TEST_F(AnalyticsFilesTest, EachServiceWritesWhatItIsGivenToItsOwnStream) {
    auto writer = std::make_shared<AnalyticsFileWriter>(folder + "/analytics");
    FileFirebaseAnalytics firebase(writer);
    FileFacebookAppEvents facebook(writer);
    FileGameAnalytics gameAnalytics(writer);
    firebase.LogEvent("Level_End", {{"item_name", std::string("Map01_Level03")}, {"value", 120.0}, {"value", 120.0}});
    firebase.SetUserProperty("Total_Coins", "1500");
    facebook.LogAppEvent("Level_End_Main", 120.0f, {{"fb_description", "Map01_Level03"}, {"Goal", "say \"hi\""}});
    gameAnalytics.NewDesignEvent("Level_End:Main:Map01_Level03", 120.0f);
    gameAnalytics.NewResourceEvent(IGameAnalyticsService::GAResourceFlowType::Sink, "Coin", 5.0f, "Map_Purchase",
                                   "Map06");
    // The lines are written on another thread; without this wait the files could still be missing
    // or short when they are read.
    writer->Flush();

    const auto fire = Lines(folder + "/analytics/firebase.jsonl");
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_TRUE(fire[0].contains("time"));
    EXPECT_EQ(fire[0]["call"], "LogEvent");
    EXPECT_EQ(fire[0]["name"], "Level_End");
    // The parameters form an array of one-member objects, because a single object could not keep
    // value twice. Order and duplicate both survive, and 120.0 is written as 120.
    EXPECT_EQ(fire[0]["parameters"].dump(), R"([{"item_name":"Map01_Level03"},{"value":120},{"value":120}])");
    EXPECT_EQ(fire[1]["call"], "SetUserProperty");
    EXPECT_EQ(fire[1]["value"], "1500");
    const auto face = Lines(folder + "/analytics/facebook.jsonl");
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0]["valueToSum"], 120);
    // Facebook's parameters are a single object instead, and the quotes inside the text come back
    // intact after parsing.
    EXPECT_EQ(face[0]["parameters"]["Goal"], "say \"hi\"");
    const auto ga = Lines(folder + "/analytics/gameanalytics.jsonl");
    ASSERT_EQ(ga.size(), 2u);
    EXPECT_EQ(ga[0]["eventId"], "Level_End:Main:Map01_Level03");
    EXPECT_EQ(ga[1]["flowType"], "Sink");
    EXPECT_EQ(ga[1]["itemId"], "Map06");
}

TEST_F(AnalyticsFilesTest, AFullFileIsRotatedAndOnlyTheNewestOldOnesAreKept) {
    AnalyticsFileWriter::Limits limits;
    // The limit is tiny so that the file overflows several times: a line takes at least 36 bytes,
    // so 40 lines need at least 1440, more than three files of 400 can hold.
    limits.maxFileBytes = 400;
    limits.keepOldFiles = 2;
    auto writer = std::make_shared<AnalyticsFileWriter>(folder + "/analytics", limits);
    for (int i = 0; i < 40; ++i) {
        JsonLine line;
        line.Text("call", "NewDesignEvent").Number("index", i);
        writer->Write("gameanalytics", line.Take());
    }
    writer->Flush();
    const std::string base = folder + "/analytics/gameanalytics";
    // The file without a number is the current one, and 1 is the newest of the old ones. With
    // keepOldFiles at 2, a file numbered 3 must not exist.
    EXPECT_LE(fs::file_size(base + ".jsonl"), 400u);
    EXPECT_LE(fs::file_size(base + ".1.jsonl"), 400u);
    EXPECT_TRUE(fs::exists(base + ".2.jsonl"));
    EXPECT_FALSE(fs::exists(base + ".3.jsonl"));
    const auto newest = Lines(base + ".jsonl");
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back()["index"], 39);
    const auto older = Lines(base + ".1.jsonl");
    // The last index of the previous file plus one must be the first of the current file, so the
    // line that caused the rotation was neither lost nor written twice.
    EXPECT_EQ(older.back()["index"].get<int>() + 1, newest.front()["index"].get<int>()) << "no line lost between files";
}

TEST_F(AnalyticsFilesTest, AFullDiskDropsTheLinesWithOneWarning) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    fs::create_directories(folder + "/analytics");
    // Writes to /dev/full fail as on a full disk, so no real disk has to be filled. The link must
    // be in place before the writer first opens this stream.
    fs::create_symlink("/dev/full", folder + "/analytics/firebase.jsonl");
    auto writer = std::make_shared<AnalyticsFileWriter>(folder + "/analytics");
    FileFirebaseAnalytics firebase(writer);
    for (int i = 0; i < 3; ++i) {
        firebase.SetUserProperty("Total_Coins", std::to_string(i));
        // Flushing after each line makes three separate failures. Written together, the lines
        // could fail just once, and a single warning would prove little.
        writer->Flush();
    }
    Frame();  // the warning reaches the main thread
    EXPECT_EQ(Warnings("AnalyticsFileWriter: analytics lines are dropped: "), 1u);
    EXPECT_TRUE(Logs().Contains("No space left on device"));
    // This service shares the writer that has just failed, so the dropping must apply to one
    // stream and not to the writer as a whole.
    FileGameAnalytics gameAnalytics(writer);
    gameAnalytics.Initialize();
    writer->Flush();
    EXPECT_EQ(Lines(folder + "/analytics/gameanalytics.jsonl").size(), 1u) << "other streams still write";
}

TEST_F(AnalyticsFilesTest, AFolderThatCannotBeMadeDropsTheLinesWithOneWarning) {
    // An ordinary file stands where a parent folder is needed, so blocked/analytics cannot be
    // created. The temporary stream closes at the end of the statement, before the writer is made.
    std::ofstream(folder + "/blocked") << "a file where the folder would be";
    auto writer = std::make_shared<AnalyticsFileWriter>(folder + "/blocked/analytics");
    FileGameAnalytics gameAnalytics(writer);
    gameAnalytics.Initialize();
    // Together with Initialize this makes two dropped lines, and still one warning is expected.
    gameAnalytics.NewDesignEvent("Scene_Loaded:Main:MainMenu", 1.0f);
    writer->Flush();
    Frame();
    EXPECT_EQ(Warnings("AnalyticsFileWriter: analytics lines are dropped: the folder "), 1u);
}

TEST_F(AnalyticsFilesTest, LinesStillWaitingAreWrittenWhenTheWriterEnds) {
    {
        // There is no Flush in this block. The writer and the service sharing it end with the
        // block, and that alone has to bring the lines still queued to disk before the file is
        // read.
        auto writer = std::make_shared<AnalyticsFileWriter>(folder + "/analytics");
        FileGameAnalytics gameAnalytics(writer);
        for (int i = 0; i < 200; ++i) gameAnalytics.NewDesignEvent("Level_Start:Main:Map01_Level01", 1.0f);
    }
    EXPECT_EQ(Lines(folder + "/analytics/gameanalytics.jsonl").size(), 200u);
}

TEST(JsonLineTest, TextsAreEscapedAndNumbersShortest) {
    JsonLine line;
    line.Text("a", "quote \" slash \\ tab \t line \n bell \x07").Number("n", 0.1).Number("whole", 3).Bool("b", false);
    // JSON has no form for NaN, so it has to become null for the line to stay parseable.
    line.Number("nan", std::nan(""));
    const Json parsed = Json::parse("{" + line.Members() + "}");
    EXPECT_EQ(parsed["a"], "quote \" slash \\ tab \t line \n bell \x07");
    // The comma in the searched text marks the end of the number, so 0.1 may not carry further
    // digits, nor may 3 below be written as 3.0.
    EXPECT_EQ(line.Members().find("\"n\":0.1,") != std::string::npos, true) << line.Members();
    EXPECT_EQ(line.Members().find("\"whole\":3,") != std::string::npos, true);
    EXPECT_TRUE(parsed["nan"].is_null());
}

TEST(JsonLineTest, EveryCharacterThatNeedsItIsEscapedWhereverItStands) {
    std::string all;
    // Covers the codes 1 to 127, with the control characters, the quote and the backslash among
    // them. The UTF-8 text added afterwards must pass through whole.
    for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
    all += "Türkçe çay \xF0\x9F\x8D\xB5";
    // The leading run moves the text through nine offsets while the closing quotes grow from none
    // to eight, so an escaper that works on blocks of bytes would meet special characters at each
    // position of an eight-byte block.
    for (size_t shift = 0; shift < 9; ++shift) {
        const std::string text = std::string(shift, 'a') + all + std::string(shift, '"');
        JsonLine line;
        line.Text("t", text);
        EXPECT_EQ(Json::parse("{" + line.Members() + "}")["t"], text) << shift;
    }
}

}  // namespace
