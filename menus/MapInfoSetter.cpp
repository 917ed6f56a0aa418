/*
 * Holds and draws the details of the map last tapped. Awake resolves the panel's parts by path,
 * MapButton then writes the map's values into the fields, and OnEnable turns the customer and star
 * counts into texts and bars. Prices, reward, campaign and windows are drawn by their own setters,
 * which callers run after filling the fields those setters read. Parts that were not found stay
 * null, and the setters skip them.
 */
#include "menus/MapInfoSetter.h"

#include <cstdint>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/GamePriceText.h"
#include "menus/MapInfoWindow.h"
#include "presentation/CountDownTimer.h"
#include "presentation/ObjectSlider.h"
#include "presentation/StarBar.h"
#include "rewards/DailyMapReward.h"

REGISTER_COMPONENT(MapInfoSetter);

using engine::GameObject;

namespace {

// Null at any stage, whether the parent, the path or the component, comes back as null, so lookups
// can be chained. The paths must match the object names in the scene.
template <class T>
T* At(GameObject* under, const std::string& path) {
    GameObject* go = under ? under->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

void SetActive(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void MapInfoSetter::Awake() {
    // Gives the list its four entries even before a button has filled it.
    collectedStarCountForLevels.assign(4, 0);
    GameObject* panel = &gameObject();
    starBarArray.clear();
    if (GameObject* bars = panel->Find("InfoPopup/MapInfoContainer/HorizontalContainer/NumberOfCompletedStars"))
        for (StarBar* bar : bars->GetComponentsInChildren<StarBar>(true)) starBarArray.emplace_back(bar);
    mapImage = At<engine::Image>(panel, "BuyPopup/LevelWindow/MapInfoContainer/MapImage");
    fullPlateImage = At<engine::Image>(panel, "InfoPopup/MapInfoContainer/MainDish/FullPlateImage");
    mapSloganText = At<engine::Text>(panel, "BuyPopup/LevelWindow/MapInfoContainer/MapSloganText");
    buyButton = panel->Find("BuyPopup/LevelWindow/MapInfoContainer/BuyButton");
    experienceRequiredText = At<engine::Text>(panel, "BuyPopup/LevelWindow/MapInfoContainer/ExperienceRequired/XPText");
    mapInfoName = At<engine::Text>(panel, "InfoPopup/HeadlineImage/MapName");
    mapInfoNameBuyScreen = At<engine::Text>(panel, "BuyPopup/LevelWindow/HeadlineImage/MapName");
    numberOfCustomersServedText =
        At<engine::Text>(panel, "InfoPopup/MapInfoContainer/HorizontalContainer/Customers/NumberOfCustomersText");
    mainDishName = At<engine::Text>(panel, "InfoPopup/MapInfoContainer/MainDish/FoodNameText");
    mainDishInformation = At<engine::Text>(panel, "InfoPopup/MapInfoContainer/MainDish/FoodInfoText");
    // The three lookups below start from this object, as the price texts start from buyButton;
    // each parent must be resolved before its children.
    levelCompleteData = panel->Find("InfoPopup/MapInfoContainer/HorizontalContainer/LevelCompleted");
    levelCompleteText = At<engine::Text>(levelCompleteData.Get(), "CompletedNumberText");
    levelCompletedText = At<engine::Text>(levelCompleteData.Get(), "CompletedText");
    levelCompleteBar = At<engine::Image>(levelCompleteData.Get(), "BarContainer/Bar");
    coinText = At<GamePriceText>(buyButton.Get(), "PriceInfoContainer/Coin/GamePriceText");
    diamondText = At<GamePriceText>(buyButton.Get(), "PriceInfoContainer/Diamond/GamePriceText");
    objectSlider = At<ObjectSlider>(panel, "InfoPopup/MapInfoContainer/ObjectSlider");
    // The ad text lives under the slider, and its logo under the text, so a missing slider leaves
    // all three unset.
    movingAdText = At<engine::Text>(objectSlider ? &objectSlider->gameObject() : nullptr, "MovingAd");
    if (movingAdText) companyAdLogo = movingAdText->GetComponentInChildren<engine::Image>(true);
    dailyMapReward = GetComponentInChildren<DailyMapReward>(true);
    extraBadge = buyButton ? buyButton->Find("CampaignFrameParent/ExtraBadge") : nullptr;
    if (extraBadge) campaignTimer = extraBadge->GetComponentInChildren<CountDownTimer>(true);
    mapInfoWindowList.clear();
    for (MapInfoWindow* window : GetComponentsInChildren<MapInfoWindow>(true)) mapInfoWindowList.emplace_back(window);
    // The level is stored here, and HasPlayerEnoughExperienceForMap compares against this stored
    // value rather than the save.
    levelExperienceNumber = SaveManager::GetExperienceLevel();
    if (!buyButton || mapInfoWindowList.empty())
        engine::Log::Warning("MapInfoSetter: The panel " + name() + " lacks its buy button or its windows");
}

void MapInfoSetter::OnEnable() {
    if (engine::Text* customers = numberOfCustomersServedText.Get())
        customers->text = std::to_string(numberOfCustomerServed);
    // Bars and counts are paired by index, so the order of the StarBar children decides which
    // count each one shows.
    for (size_t i = 0; i < starBarArray.size() && i < collectedStarCountForLevels.size(); ++i)
        ChangeStarBarHeight(starBarArray[i].Get(), collectedStarCountForLevels[i]);
    ShowCompletion();
}

// Clears what the last map left, so the next opening does not start with its completion or its ad.
void MapInfoSetter::OnDisable() {
    numberOfCustomerServed = 0;
    collectedStarCount = 0;
    if (engine::Image* bar = levelCompleteBar.Get()) bar->SetFillAmount(0.0f);
    if (engine::Text* number = levelCompleteText.Get()) number->text = "0 %";
    if (objectSlider) objectSlider->gameObject().SetActive(false);
}

// The share of the map's levels with a star, on the completion bar.
void MapInfoSetter::ShowCompletion() {
    int levels = 0;
    for (int count : collectedStarCountForLevels) levels += count;
    // Entry 0 counts the levels without a star. Counts of 10, 5, 15 and 10 make 40 levels with 30
    // completed: a share of 0.75, shown as "75 %".
    const int completed = levels - (collectedStarCountForLevels.empty() ? 0 : collectedStarCountForLevels[0]);
    // With no levels counted the share is 0, which avoids dividing by zero.
    const float share = levels > 0 ? float(completed) / float(levels) : 0.0f;
    if (engine::Image* bar = levelCompleteBar.Get()) bar->SetFillAmount(share);
    if (engine::Text* number = levelCompleteText.Get()) number->text = engine::Format("{0} %", int(share * 100.0f));
}

void MapInfoSetter::ChangeStarBarHeight(StarBar* starBar, int starCount) {
    if (!starBar) return;
    engine::RectTransform& rect = engine::RectTransform::Ensure(starBar->gameObject());
    // Only the height follows the count; the width is kept.
    rect.sizeDelta = {rect.sizeDelta.x, float(starCount) * StarBarUnitsPerLevel};
    if (engine::Text* label = starBar->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(starCount);
}

void MapInfoSetter::ListMemberActivator(const std::string& listMember) {
    // Activates the window whose object name equals the argument and hides the others; a name that
    // matches none hides them all.
    for (const auto& window : mapInfoWindowList)
        if (MapInfoWindow* w = window.Get()) w->gameObject().SetActive(w->name() == listMember);
}

void MapInfoSetter::SetPriceOfMap() {
    if (GamePriceText* coins = coinText.Get()) coins->SetPrice(coinCost);
    if (GamePriceText* diamonds = diamondText.Get()) diamonds->SetPrice(diamondCost);
}

void MapInfoSetter::SetDailyMapReward(int reward) {
    if (DailyMapReward* daily = dailyMapReward.Get()) daily->SetReward(mapID, reward);
}

bool MapInfoSetter::HasPlayerEnoughExperienceForMap(int requiredExperienceForMap) const {
    // The cheat switch passes the test at any level; otherwise a level equal to the requirement is
    // enough.
    return Cheater::IsOn(&Cheater::CheaterValues::EnableExpUnlock) || levelExperienceNumber >= requiredExperienceForMap;
}

void MapInfoSetter::ShowBuyButton(bool hasEnoughExperice) {
    SetActive(buyButton.Get(), hasEnoughExperice);
    // Toggles the text's parent, so the whole requirement block trades places with the buy button.
    if (engine::Text* required = experienceRequiredText.Get()) SetActive(required->gameObject().parent(), !hasEnoughExperice);
}

void MapInfoSetter::SetLevelRequiredText(int requiredExperienceForMap) {
    if (engine::Text* required = experienceRequiredText.Get()) required->text = "XP " + std::to_string(requiredExperienceForMap);
}

void MapInfoSetter::ShowLocalAd(bool condition) {
    if (objectSlider) objectSlider->gameObject().SetActive(condition);
}

void MapInfoSetter::SetLocalAdText(const std::string& adText) {
    if (engine::Text* text = movingAdText.Get()) text->text = adText;
}

void MapInfoSetter::SetLocalLogo(const engine::Sprite& logoImage) {
    engine::Image* logo = companyAdLogo.Get();
    if (!logo) return;
    // An empty sprite hides the logo image instead of leaving the previous company's logo visible.
    logo->SetEnabled(bool(logoImage));
    if (logoImage) logo->sprite = logoImage;
}

void MapInfoSetter::SetMapCampaign(bool isActive) { SetMapCampaign(isActive, 0, 0, ExactDecimal(0), engine::DateTime::Now()); }

// A ratio of 0.126 is 126 units at scale 3: 12600 / 1000 is 12 with 600 left over, which rounds to
// 13. The exact halves 0.125 and 0.135 give 12 and 14, the even neighbours.
int MapInfoSetter::DiscountPercent(const ExactDecimal& discountRatio) {
    // units x 100 / 10^scale, rounded to nearest with halves to even.
    __int128 numerator = __int128(discountRatio.Units()) * 100;
    __int128 divisor = 1;
    for (int i = 0; i < discountRatio.Scale(); ++i) divisor *= 10;
    __int128 quotient = numerator / divisor;
    __int128 remainder = numerator % divisor;
    // In C++ the remainder takes the numerator's sign, so it is made positive before being
    // compared with the divisor; a negative ratio then rounds by the same rule.
    if (remainder < 0) remainder = -remainder;
    const __int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += numerator < 0 ? -1 : 1;
    return int(quotient);
}

void MapInfoSetter::SetMapCampaign(bool isActive, int newCoins, int newDiamonds, const ExactDecimal& discountRatio,
                                   const engine::DateTime& endDate) {
    GameObject* badge = extraBadge.Get();
    const std::string badgeName = badge ? badge->name : "ExtraBadge";
    // Ending a campaign does not restore the costs; SetMapInfo assigns the normal ones before it
    // calls this.
    if (!isActive) {
        if (GamePriceText* coins = coinText.Get()) coins->SetOldPrice(-1);
        if (GamePriceText* diamonds = diamondText.Get()) diamonds->SetOldPrice(-1);
        SetActive(badge, false);
        engine::Log::Info(badgeName + "2");
        return;
    }
    // The current costs become the old prices, so this has to happen before the campaign costs
    // overwrite them.
    if (GamePriceText* coins = coinText.Get()) coins->SetOldPrice(coinCost);
    if (GamePriceText* diamonds = diamondText.Get()) diamonds->SetOldPrice(diamondCost);
    coinCost = newCoins;
    diamondCost = newDiamonds;
    SetPriceOfMap();
    SetActive(badge, true);
    if (badge) {
        std::string format;
        if (!engine::LocalizationManager::TryGetTranslation("Campaign_Discount", format)) format = "{0}% OFF!";
        if (engine::Text* text = badge->GetComponentInChildren<engine::Text>(true))
            text->text = engine::Format(format, DiscountPercent(discountRatio));
        // Builds 1.0 in the ratio's own units: at scale 2 it is 100, so 100 units show the free
        // badge and 99 do not.
        int64_t one = 1;
        for (int i = 0; i < discountRatio.Scale(); ++i) one *= 10;
        SetActive(badge->Find("FreeBadge"), discountRatio.Units() >= one);
    }
    engine::Log::Info(badgeName + "1");
    if (CountDownTimer* timer = campaignTimer.Get()) {
        timer->SetEndDate(endDate);
        timer->gameObject().SetActive(true);
    }
}
