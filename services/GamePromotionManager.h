#pragma once
// The promoted-games list: downloaded once when the manager starts from jsonURL, less the
// games already installed through it (saved under "rewarded_games") and the game itself; one
// game at a time is pending, offered by the "EARN DIAMONDS" button (GamePromotionUI). The
// platform's manager finds out when the pending game has been installed. It pays no reward.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "services/PromotedGame.h"
#include "services/PromotionList.h"

class GamePromotionManager : public engine::Component {
public:
    using OnGameInstall = engine::Event<const PromotedGame&>;
    // The game's own application id: the list never offers the game itself.
    static constexpr const char* OwnPackage = "org.brisolakitchen.BrisolaKitchen";
    static constexpr size_t kMaxListBytes = 1u << 20;

    // The list's address when none is authored (a setting of the desktop).
    inline static std::string defaultListAddress;

    OnGameInstall OnGameInstallNotifier;
    std::string jsonURL;
    std::optional<PromotedGame> pendingGame;
    std::vector<PromotedGame> gameList;
    PromotionList rewardedGameList;

    const PromotedGame* GetPendingGame() const { return pendingGame ? &*pendingGame : nullptr; }
    void MoveToRewardList(const PromotedGame& movedGame);
    engine::Routine LoadGames();
    void LoadRewardedGames();
    void DiscardRewardedGames();
    void LoadGameImages();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

protected:
    virtual void InitAwake() = 0;
    virtual void InitStart() = 0;
    virtual void OnLoadGames() = 0;
};
