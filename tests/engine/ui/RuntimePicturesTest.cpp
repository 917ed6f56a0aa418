// Pictures that arrive while the game runs: PNG pictures only, their size from the header, a
// replacement that the renderer can tell from the picture it replaced.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RuntimePictures.h"
#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"
#include "support/game/TestPictures.h"

namespace {

using engine::RuntimePictures;

class RuntimePicturesTest : public ::testing::Test {
protected:
    // The pictures live in static storage that outlasts the test object, so without this a name
    // added by one test would still be found by the next.
    void TearDown() override { RuntimePictures::Clear(); }
    engine::testing::TempFolder folder{"runtime_pictures"};
    engine::LogCapture logs;
};

TEST_F(RuntimePicturesTest, APngPictureIsKeptUnderItsNameWithTheSizeOfItsHeader) {
    const engine::Sprite sprite = RuntimePictures::Add("Promotion/Pide", SmallPng());
    EXPECT_EQ(sprite.name, "Promotion/Pide");
    EXPECT_EQ(sprite.width, 4);
    EXPECT_EQ(sprite.height, 2);
    const RuntimePictures::Picture* kept = RuntimePictures::Find("Promotion/Pide");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->bytes, SmallPng());
}

TEST_F(RuntimePicturesTest, AnythingButAPngPictureIsRefused) {
    std::string wrongChunk = SmallPng();
    // In a PNG, bytes 12 to 15 hold the type of the first chunk, so this spoils "IHDR". Bytes 16
    // to 19 hold the width, highest byte first, so clearing byte 19 turns the width 4 into 0.
    // Cutting at 20 bytes drops the height.
    wrongChunk[12] = 'X';
    std::string zeroWide = SmallPng();
    zeroWide[19] = '\0';
    for (const std::string& bytes : {std::string("GIF89a..."), std::string(), SmallPng().substr(0, 20), wrongChunk, zeroWide}) {
        EXPECT_FALSE(RuntimePictures::Add("Bad", bytes));
        EXPECT_EQ(RuntimePictures::Find("Bad"), nullptr);
    }
    EXPECT_FALSE(RuntimePictures::Add("", SmallPng())) << "a picture needs a name";
}

TEST_F(RuntimePicturesTest, AFileIsReadWholeAndAMissingOneGivesNoPicture) {
    const std::string path = folder.Path("pide.png");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before AddFile reads it.
    std::ofstream(path, std::ios::binary) << SmallPng();
    EXPECT_EQ(RuntimePictures::AddFile("Pide", path).width, 4);
    EXPECT_FALSE(RuntimePictures::AddFile("Gone", folder.Path("gone.png")));
    EXPECT_TRUE(logs.Contains("RuntimePictures: cannot read"));
}

TEST_F(RuntimePicturesTest, AReplacedPictureHasANewVersion) {
    RuntimePictures::Add("Pide", SmallPng());
    const uint64_t first = RuntimePictures::Find("Pide")->version;
    // The bytes are the same as before, so the version must grow with each replacement and cannot
    // be derived from the content.
    RuntimePictures::Add("Pide", SmallPng());
    EXPECT_GT(RuntimePictures::Find("Pide")->version, first);
    RuntimePictures::Remove("Pide");
    EXPECT_EQ(RuntimePictures::Find("Pide"), nullptr);
}

}  // namespace
