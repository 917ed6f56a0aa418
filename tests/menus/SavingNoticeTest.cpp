// The banner that tells the player progress cannot be saved, as the first scene ships it: told
// once when a save fails, again only after saving worked in between, at start when the folder
// cannot be written, and in the game's language when another copy has the folder.
#include <memory>

#include "data/SaveManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "menus/SavingNotice.h"
#include "menus/fixtures/BootFixture.h"
#include "support/ChildProcess.h"
#include "support/FaultyDisk.h"
#include "support/UiTestDriver.h"

namespace {

using engine::testing::FaultyDisk;
using Problem = SaveManager::SavingProblem;

constexpr const char* kBanner = "VelmoraDontDestroyOnLoad/SavingNotice/Banner";

class SavingNoticeTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // The messages are compared word for word, so the language is fixed before the scene
        // loads.
        engine::LocalizationManager::SetCurrentLanguage("English");
    }
    // The store opened again through a disk with faults (it outlives the store).
    FaultyDisk& Disk() {
        // The disk must exist before the store is opened on the folder. It starts without a fault,
        // so the store opens normally and a test can make a later save fail.
        disk = std::make_unique<FaultyDisk>(folder);
        engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
        return *disk;
    }
    // Call this once the shared store is in the state to be tested, because the notice can already
    // report a problem at start.
    void OpenTheGame() {
        Load("VelmoraLogo");
        Frame();
        notice = Component<SavingNotice>("VelmoraDontDestroyOnLoad/SavingNotice");
        ASSERT_NE(notice, nullptr);
    }
    // Whether the banner is visible now. notice->Told() is a different question: which problem the
    // notice has told, or None.
    bool Told() const { return Find(kBanner)->activeInHierarchy(); }
    std::string Message() const { return Find(std::string(kBanner) + "/Message")->GetComponent<engine::Text>()->text; }

    std::unique_ptr<FaultyDisk> disk;
    SavingNotice* notice = nullptr;
};

TEST_F(SavingNoticeTest, ASaveThatFailsIsToldOnceAndAgainOnlyAfterSavingWorked) {
    FaultyDisk& faults = Disk();
    OpenTheGame();
    EXPECT_FALSE(Told());

    faults.SetFolder(FaultyDisk::Fault::Full);
    SaveManager::SetCoinCount(5);
    // No frame runs between the save and this check, so the banner must come up within the call
    // that failed to save.
    ASSERT_TRUE(Told());
    EXPECT_EQ(Message(),
              "Brisola Kitchen cannot save your progress on this device right now. Keep playing: it is saved as soon "
              "as it can be.");
    EXPECT_TRUE(Logs().Contains("PreferenceStore: saving to " + folder + "/preferences.sqlite failed"));
    engine::UiTestDriver ui([this] { Frame(); });
    ASSERT_TRUE(ui.TapObject(Find(std::string(kBanner) + "/OkButton")));
    EXPECT_FALSE(Told());
    // This save fails as well, but the fault is the one already told, so the closed banner stays
    // closed. The coins go from 5 to 6 in memory only.
    SaveManager::AddCoins(1);
    Frame();
    EXPECT_FALSE(Told()) << "told once while the fault lasts";
    EXPECT_EQ(SaveManager::GetCoinCount(), 6) << "the game goes on with what it could not save";

    faults.SetFolder(FaultyDisk::Fault::None);
    SaveManager::AddCoins(1);
    EXPECT_EQ(notice->Told(), Problem::None);
    // A second store reads the file itself, so the value cannot come from the shared store's
    // memory. 7 is 5 + 1 + 1: the successful save also wrote what the two failed ones had left
    // behind.
    EXPECT_EQ(engine::PreferenceStore(folder + "/preferences.sqlite").GetInt("Coin"), 7) << "written once it could be";
    faults.SetFolder(FaultyDisk::Fault::Full);
    SaveManager::AddCoins(1);
    EXPECT_TRUE(Told()) << "a new fault is told again";
}

TEST_F(SavingNoticeTest, AFolderThatCannotBeWrittenIsToldAtStart) {
    // Saved while the folder can still be written, so that the file holds progress to show later.
    SaveManager::SetCoinCount(640);
    disk = std::make_unique<FaultyDisk>(folder);
    // Unlike in Disk(), the fault is set before the store opens, so the problem exists from the
    // start and no save is needed to find it.
    disk->SetFolder(FaultyDisk::Fault::ReadOnly);
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");  // a start in a read-only folder
    OpenTheGame();
    EXPECT_TRUE(Told());
    EXPECT_EQ(notice->Told(), Problem::CannotSave);
    EXPECT_EQ(SaveManager::GetCoinCount(), 640) << "the progress in the file shows";
}

TEST_F(SavingNoticeTest, AnotherCopyOnTheFolderIsToldInTheGamesLanguage) {
    // This process gives up the folder first; otherwise the child would be the second copy and not
    // this game.
    engine::PreferenceStore::CloseShared();
    engine::testing::ChildProcess first([&](engine::testing::ChildProcess& self) {
        engine::PreferenceStore store(folder + "/preferences.sqlite");
        self.Report('o');
        self.Stay();
    });
    // Waits until the child has opened its store. Without this the order of the two opens would be
    // left to chance.
    ASSERT_TRUE(first.Receive<char>());
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    OpenTheGame();
    EXPECT_TRUE(Told());
    EXPECT_EQ(notice->Told(), Problem::AnotherCopy);
    EXPECT_EQ(Message(),
              "Brisola Kitchen is already open in another window. Nothing you do here is saved; play on in the other "
              "window.");
    // The banner stays up while the language changes, and its text must follow without a new scene
    // or frame.
    engine::LocalizationManager::SetCurrentLanguage("Turkish");
    EXPECT_EQ(Message(),
              "Brisola Mutfağı başka bir pencerede zaten açık. Burada yaptıkların kaydedilmez; diğer pencerede "
              "oynamaya devam et.");
}

}  // namespace
