#pragma once
// The map panel "MapInfoPopup" of the main-menu pages, filled by a map button: the
// information window (name, main dish, customers served, levels by stars, daily reward,
// sponsor), the buy window (price and buy button, or the experience level needed) and the
// construction notice. It also holds the display of a discounted map offer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/util/DateTime.h"
#include "menus/ExactDecimal.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CountDownTimer;
class DailyMapReward;
class GamePriceText;
class MapInfoWindow;
class ObjectSlider;
class StarBar;

class MapInfoSetter : public engine::Component {
public:
    static constexpr float StarBarUnitsPerLevel = 3.0f;

    std::string mapID;  // "Map{0:D2}" of the map shown
    int collectedStarCount = 0;
    std::vector<int> collectedStarCountForLevels;  // levels with 0, 1, 2 and 3 stars
    std::vector<engine::Ref<StarBar>> starBarArray;
    int coinCost = 0;
    int diamondCost = 0;
    int numberOfCustomerServed = 0;
    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Image> fullPlateImage;
    engine::Ref<engine::Text> mapSloganText;
    engine::Ref<engine::GameObject> buyButton;
    int levelExperienceNumber = 0;
    engine::Ref<engine::Text> experienceRequiredText;
    engine::Ref<engine::Text> mapInfoName;
    engine::Ref<engine::Text> mapInfoNameBuyScreen;
    engine::Ref<engine::Text> numberOfCustomersServedText;
    engine::Ref<engine::Text> mainDishName;
    engine::Ref<engine::Text> mainDishInformation;
    engine::Ref<engine::GameObject> levelCompleteData;
    engine::Ref<engine::Text> levelCompleteText;
    engine::Ref<engine::Text> levelCompletedText;
    engine::Ref<engine::Image> levelCompleteBar;
    engine::Ref<GamePriceText> coinText;
    engine::Ref<GamePriceText> diamondText;
    engine::Ref<ObjectSlider> objectSlider;
    engine::Ref<engine::Text> movingAdText;
    engine::Ref<engine::Image> companyAdLogo;
    engine::Ref<DailyMapReward> dailyMapReward;
    engine::Ref<engine::GameObject> extraBadge;
    engine::Ref<CountDownTimer> campaignTimer;
    std::vector<engine::Ref<MapInfoWindow>> mapInfoWindowList;

    // Shows the windows of that name and hides the others.
    void ListMemberActivator(const std::string& listMember);
    void SetPriceOfMap();
    void SetDailyMapReward(int reward);
    bool HasPlayerEnoughExperienceForMap(int requiredExperienceForMap) const;
    void ShowBuyButton(bool hasEnoughExperice);
    void SetLevelRequiredText(int requiredExperienceForMap);
    void ShowLocalAd(bool condition);
    void SetLocalAdText(const std::string& adText);
    void SetLocalLogo(const engine::Sprite& logoImage);
    void SetMapCampaign(bool isActive);
    void SetMapCampaign(bool isActive, int newCoins, int newDiamonds, const ExactDecimal& discountRatio,
                        const engine::DateTime& endDate);
    void ChangeStarBarHeight(StarBar* starBar, int starCount);

    // discountRatio x 100 as a whole number, halves to even.
    static int DiscountPercent(const ExactDecimal& discountRatio);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCompletion();
};
