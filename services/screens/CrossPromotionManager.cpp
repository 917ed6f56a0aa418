/*
 * Reacts to the announcement of the "general" section by looking for promotions the player may
 * still be shown. Each promotion below its allowance has its picture requested, and a picture that
 * arrives starts a routine that waits for the menus and then fills the pop-up. Several promotions
 * can be loading at once; the pop-up accepts a request only while it is hidden. The saved show
 * counts are read here and raised by the pop-up's answers.
 */
#include "services/screens/CrossPromotionManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/SaveManager.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenuSystem.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "services/RemoteConfigIntegrator.h"
#include "services/screens/CrossPromotionMenu.h"

REGISTER_COMPONENT(CrossPromotionManager);

void CrossPromotionManager::Awake() {
    crossPromotionMenu = GetComponentInChildren<CrossPromotionMenu>(true);
    menuSystem = GetComponentInParent<MenuSystem>();
    RemoteConfigIntegrator::OnConfigInit += engine::Bind(this, &CrossPromotionManager::OnRemoteConfigInit);
}

void CrossPromotionManager::OnDestroy() {
    RemoteConfigIntegrator::OnConfigInit -= engine::Bind(this, &CrossPromotionManager::OnRemoteConfigInit);
}

int CrossPromotionManager::AllowedShowings(int level, const CrossPromotionData& promotion) {
    if (level < MinimumLevel || promotion.showAdExpInterval <= 0) return 0;
    // Level 10 with an interval of 4 gives 2.5, so 2 showings, or 1 when the maximum is 1. The
    // guard above keeps the divisor from being zero.
    const int byLevel = int(std::floor(float(level) / float(promotion.showAdExpInterval)));
    return std::min(byLevel, promotion.showAdMaxRepetition);
}

void CrossPromotionManager::OnRemoteConfigInit(const std::string& configKey) {
    if (engine::SceneManager::GetActiveScene().name().find("MainMenu") == std::string::npos) return;
    const int level = SaveManager::GetExperienceLevel();
    if (configKey != "general") return;
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    if (!general || !general->Enabled || !general->CrossPromotionDatas || general->CrossPromotionDatas->empty()) return;
    for (const CrossPromotionData& promotion : *general->CrossPromotionDatas) {
        if (level < MinimumLevel) continue;
        // The saved count is compared with the total allowed so far: at level 9 with an interval
        // of 3 and a maximum of 3 or more, a count of 2 still leaves one showing.
        if (SaveManager::GetCrossPromotionShowCount(promotion.promotionID) >= AllowedShowings(level, promotion))
            continue;
        engine::Ref<CrossPromotionManager> self(this);
        // The picture may arrive after the scene was left, so the component is held by a reference
        // that is tested first, and the promotion is copied rather than tied to the section's
        // list.
        CheckAndLoadSprite(promotion.imageName, [self, promotion](const engine::Sprite& picture) {
            if (self && picture && self->isActiveAndEnabled())
                self->StartCoroutine(self->ShowWhenMenusAreUp(promotion, picture));
        });
    }
}

void CrossPromotionManager::CheckAndLoadSprite(const std::string& imageName, PromotionPicture::Done done) {
    PromotionPicture::Load(imageName, std::move(done));
}

engine::Sprite CrossPromotionManager::LoadImage(const std::string& localFolderPath, const std::string& imageName) {
    return PromotionPicture::LoadImage(localFolderPath, imageName);
}

engine::Routine CrossPromotionManager::ShowWhenMenusAreUp(CrossPromotionData promotion, engine::Sprite picture) {
    engine::Ref<MenuSystem> menus = menuSystem;
    // A menu system that is gone also ends the wait, which otherwise would never finish.
    auto up = [menus] { return !menus || menus->IsInitialized(); };
    co_await engine::WaitUntil(up);
    if (CrossPromotionMenu* popUp = crossPromotionMenu.Get()) popUp->SetupAndShowCrossPromotionMenu(promotion, picture);
}
