#pragma once
// One map of the main-menu pages: its icon shows whether the map is owned, for sale, locked by
// the experience level or under construction, with a shine while its daily coin reward waits.
// A tap fills the map panel and opens it on the matching window.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "menus/ButtonType.h"
#include "menus/ExactDecimal.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LevelUnlockInfo;
class MapIconList;
class MapInfo;
class MapInfoSetter;
class MenuSystem;

class MapButton : public ButtonType {
public:
    static constexpr int MaxDailyReward = 1500;
    // Icon sets: locked, under construction, owned, for sale.
    enum Icon { Locked = 0, UnderConstruction = 1, Owned = 2, ForSale = 3 };

    engine::Ref<MapInfoSetter> mapInfoSetter;
    engine::Ref<MenuSystem> menuSystem;
    int coinPrice = 0;
    int diamondPrice = 0;
    int rewardValue = 0;
    int mapID = 1;
    engine::Sprite mapSprite;
    engine::Sprite fullPlateSprite;
    int requiredExperienceLevel = 0;
    bool isUnderConstruction = false;
    bool showAd = false;
    std::string adText;
    engine::Sprite companyAdLogo;
    bool isPurchased = false;
    std::shared_ptr<LevelUnlockInfo> levelUnlockInfo;
    engine::Ref<engine::Image> buttonImage;
    std::vector<engine::Sprite> mapIcons;
    engine::Ref<MapIconList> mapIconList;
    std::shared_ptr<MapInfo> mapInfo;
    engine::Ref<engine::Text> forSaleText;
    bool notFirstStart = false;
    engine::Ref<engine::Image> shineButtonEffect;
    engine::Ref<engine::GameObject> campaignButtonBadge;

    void OnButtonClick() override;
    void SetMapInfo();
    void IconSetter();
    void UpdateDailyRewardNotification(int reward);
    void SetMapCampaign(bool isActive, const ExactDecimal& discountRatio);
    void SetCampaignConditionForButton();
    static void ChangeLocalizationOfTheText(engine::Text* textObject, const std::string& localizationKey);
    // Today's daily coin reward of the map.
    int DailyReward() const;
    std::string MapText() const;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowIcon(Icon icon);
    bool IsOwned() const { return isPurchased || mapID == 1; }
};
