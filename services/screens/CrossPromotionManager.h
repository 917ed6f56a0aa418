#pragma once
// Decides, in a main menu, which promotion of the "general" section to show in the
// cross-promotion pop-up: from experience level 3 on, a promotion may be shown once every
// showAdExpInterval levels, at most showAdMaxRepetition times in all, counting the player's
// answers. Its picture comes from the local copy, the built-in one or the cloud files.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "services/CrossPromotionData.h"
#include "services/PromotionPicture.h"

class CrossPromotionMenu;
class MenuSystem;

class CrossPromotionManager : public engine::Component {
public:
    static constexpr int MinimumLevel = 3;

    engine::Ref<CrossPromotionMenu> crossPromotionMenu;
    engine::Ref<MenuSystem> menuSystem;

    // How many showings a promotion has at an experience level: floor(level / interval), at
    // most the maximum; none before level 3 or with an interval of 0 or less.
    static int AllowedShowings(int level, const CrossPromotionData& promotion);

    void OnRemoteConfigInit(const std::string& configKey);
    // The picture comes back through done; no picture when it cannot be had.
    static void CheckAndLoadSprite(const std::string& imageName, PromotionPicture::Done done);
    static engine::Sprite LoadImage(const std::string& localFolderPath, const std::string& imageName);

    void Awake() override;
    void OnDestroy() override;

private:
    // The pop-up opens once the scene's screens are up (a main menu announces the section
    // while it is still being built).
    engine::Routine ShowWhenMenusAreUp(CrossPromotionData promotion, engine::Sprite picture);
};
