/*
 * Downloads the list of promoted games, removes those already rewarded and fetches pictures for
 * the rest. Start launches LoadGames, which waits for the answer and then runs the steps in a
 * fixed order, ending with OnLoadGames. MoveToRewardList later shifts a game from gameList to the
 * saved rewardedGameList.
 */
#include "services/GamePromotionManager.h"

#include <algorithm>

#include "data/SaveManager.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "services/IWebRequestService.h"

void GamePromotionManager::Configure(const engine::FieldReader& fields) { fields.Read("jsonURL", jsonURL); }

void GamePromotionManager::Awake() { InitAwake(); }

void GamePromotionManager::Start() {
    InitStart();
    StartCoroutine(LoadGames());
}

// A transfer error, a text that is not JSON or not a list ends it: nothing is retried.
engine::Routine GamePromotionManager::LoadGames() {
    // A configured address wins over the default; with both empty the routine ends without a
    // request.
    const std::string address = jsonURL.empty() ? defaultListAddress : jsonURL;
    if (address.empty()) co_return;
    // Shared by callback and routine, so the answer has a place to go even if the routine has
    // ended first.
    auto answer = std::make_shared<std::optional<IWebRequestService::Answer>>();
    IWebRequestService::Current().Get(address, kMaxListBytes, [answer](const IWebRequestService::Answer& a) { *answer = a; });
    auto answered = [answer] { return answer->has_value(); };
    co_await engine::WaitUntil(answered);
    if (!(*answer)->ok) {
        engine::Log::Warning("GamePromotionManager: the promoted games did not come: " + (*answer)->error);
        co_return;
    }
    // Parsed into a local list, so a bad text leaves gameList as it was.
    PromotionList downloaded;
    try {
        const JsonCodec::Json json = JsonCodec::Json::parse((*answer)->body);
        downloaded = JsonCodec::Read<PromotionList>(json);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("GamePromotionManager: the promoted games are not a list: ") + e.what());
        co_return;
    }
    gameList = std::move(downloaded.games);
    // The rewarded list must be loaded before it can filter, and filtering before the images
    // spares downloads for dropped games.
    LoadRewardedGames();
    DiscardRewardedGames();
    LoadGameImages();
    OnLoadGames();
}

void GamePromotionManager::LoadRewardedGames() {
    if (std::shared_ptr<PromotionList> saved = SaveManager::GetPromotedGames<PromotionList>()) {
        rewardedGameList = *saved;
        return;
    }
    rewardedGameList = PromotionList();
    PromotedGame self;
    // With the game's own package in the list, DiscardRewardedGames drops an equal entry and the
    // game does not promote itself.
    self.package = OwnPackage;
    rewardedGameList.games.push_back(self);  // saved with the first move only
}

void GamePromotionManager::DiscardRewardedGames() {
    const std::vector<PromotedGame>& rewarded = rewardedGameList.games;
    std::erase_if(gameList, [&rewarded](const PromotedGame& game) {
        return std::find(rewarded.begin(), rewarded.end(), game) != rewarded.end();
    });
}

void GamePromotionManager::LoadGameImages() {
    engine::Ref<GamePromotionManager> self(this);
    for (const PromotedGame& game : gameList) {
        // Copied because gameList may change while the picture loads; the callback finds the entry
        // again by package.
        const std::string package = game.package;
        StartCoroutine(game.LoadGameImage([self, package](const engine::Sprite& picture) {
            if (!self) return;
            for (PromotedGame& listed : self->gameList)
                if (listed.package == package) listed.imageSprite = picture;
            // The pending game gets its picture here even if it has left the list.
            if (self->pendingGame && self->pendingGame->package == package) self->pendingGame->imageSprite = picture;
        }));
    }
}

void GamePromotionManager::MoveToRewardList(const PromotedGame& movedGame) {
    const PromotedGame moved = movedGame;  // it may be an entry of the list it leaves
    // Removes every entry equal to the moved game, so duplicates go too.
    std::erase(gameList, moved);
    rewardedGameList.games.push_back(moved);
    SaveManager::SetPromotedGames(rewardedGameList);
}
