/*
 * Drives one map's button from scene fields, the requirements table and the save. Awake finds the
 * objects and prices, each enabling reloads the saved state and the daily reward, and IconSetter
 * turns that state into an icon. A tap copies the button's data into the MapInfoSetter panel,
 * which the buttons share, then opens the screen and picks the window. The panel must be filled
 * before it is shown, since its OnEnable draws from the copied values.
 */
#include "menus/MapButton.h"

#include <algorithm>

#include "data/CommonDataManager.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/MapIconList.h"
#include "menus/MapInfoSetter.h"
#include "menus/MenuSystem.h"
#include "presentation/TextUtil.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(MapButton);

using engine::Format;
using engine::GameObject;

namespace {

// A field that is absent gives an empty sprite rather than a catalogue lookup with an empty name.
engine::Sprite ReadSprite(const engine::FieldReader& fields, const std::string& key) {
    std::string spriteName;
    return fields.Read(key, spriteName) ? engine::SpriteCatalogue::Get(spriteName) : engine::Sprite();
}

// "MenuCanvas" or "MenuCanvas/<path>" from the root of the button's scene tree.
GameObject* FindOnCanvas(GameObject& from, const std::string& path) {
    GameObject* root = from.root();
    // If the canvas is itself the root, its name must stay out of the path. Otherwise the full
    // path is tried below the root first, then across the scene.
    if (root && root->name == "MenuCanvas") return path.empty() ? root : root->Find(path);
    const std::string full = path.empty() ? "MenuCanvas" : "MenuCanvas/" + path;
    if (GameObject* found = root ? root->Find(full) : nullptr) return found;
    return engine::FindGameObject(full);
}

}  // namespace

std::string MapButton::MapText() const { return SaveManager::MapText(mapID); }

void MapButton::Configure(const engine::FieldReader& fields) {
    fields.Read("mapID", mapID);
    mapSprite = ReadSprite(fields, "mapSprite");
    fullPlateSprite = ReadSprite(fields, "fullPlateSprite");
    fields.Read("requiredExperienceLevel", requiredExperienceLevel);
    fields.Read("isUnderConstruction", isUnderConstruction);
    fields.Read("showAd", showAd);
    fields.Read("adText", adText);
    companyAdLogo = ReadSprite(fields, "companyAdLogo");
    std::vector<std::string> icons;
    // The icon list is replaced only when the field is present.
    if (fields.Read("mapIcons", icons)) {
        mapIcons.clear();
        for (const std::string& icon : icons) mapIcons.push_back(engine::SpriteCatalogue::Get(icon));
    }
}

void MapButton::Awake() {
    ButtonType::Awake();
    if (GameObject* panel = FindOnCanvas(gameObject(), "MapInfoPopup")) mapInfoSetter = panel->GetComponent<MapInfoSetter>();
    if (GameObject* text = gameObject().Find("ForSaleText")) {
        forSaleText = text->GetComponent<engine::Text>();
        text->SetActive(false);
    }
    buttonImage = GetComponent<engine::Image>();
    mapIconList = GetComponentInParent<MapIconList>();
    if (GameObject* shine = gameObject().Find("ShineButtonEffect")) shineButtonEffect = shine->GetComponent<engine::Image>();
    campaignButtonBadge = gameObject().Find("CampaignButtonBadge");
    if (!mapInfoSetter) engine::Log::Warning("MapButton: " + MapText() + " found no MenuCanvas/MapInfoPopup");
    // A map under construction skips the table: its prices stay 0 and its required level stays as
    // configured.
    if (isUnderConstruction) return;
    // For other maps the table's level replaces the configured one; without a table both prices
    // and the level become 1.
    if (std::shared_ptr<MapRequirementsInfo> table = MapRequirementsInfo::Instance()) {
        coinPrice = table->GetCoinByMapID(mapID);
        diamondPrice = table->GetDiamondByMapID(mapID);
        requiredExperienceLevel = table->GetXpByMapID(mapID);
    } else {
        coinPrice = diamondPrice = requiredExperienceLevel = 1;
    }
}

void MapButton::OnEnable() {
    isPurchased = SaveManager::GetIsMapPurchased(MapText());
    mapInfo = SaveManager::GetMapInfo(MapText(), "main");
    // A map with no saved record gets one that is stored at once, so the reward and panel code
    // below have a record to read.
    if (!mapInfo) {
        mapInfo = std::make_shared<MapInfo>(40);
        SaveManager::SaveMapInfo(MapText(), "main", *mapInfo);
    }
    rewardValue = DailyReward();
    UpdateDailyRewardNotification(rewardValue);
    // The first enabling leaves the icon to Start, because IconSetter needs the player level that
    // MapInfoSetter stores in its own Awake. Later enablings refresh the icon here, as Start does
    // not run again.
    if (!notFirstStart) {
        notFirstStart = true;
        return;
    }
    IconSetter();
}

void MapButton::Start() { IconSetter(); }

int MapButton::DailyReward() const {
    // Map ids past the total and maps without a record earn nothing.
    if (mapID > CommonDataManager::TOTAL_MAP_COUNT || !mapInfo) return 0;
    std::shared_ptr<MapRequirementsInfo> table = MapRequirementsInfo::Instance();
    const float modifier = table ? table->GetModifierByMapID(mapID) : 1.0f;
    // With 10 upgraded slots, 5 upgraded items and 20 stars the sum is 3 x 15 + 4 x 20 = 125; a
    // modifier of 1.5 makes it 187.5. The cast below drops the fraction, giving 187, and the cap
    // then limits large results to 1500.
    const float product =
        modifier * float(3 * (mapInfo->UpgradedSlotCount + mapInfo->UpgradedItemCount) + 4 * mapInfo->TotalStarCount);
    return std::min(MaxDailyReward, int(product));
}

void MapButton::UpdateDailyRewardNotification(int reward) {
    engine::Image* shine = shineButtonEffect.Get();
    if (!shine) return;
    const engine::DateTime last = engine::DateTime::FromBinary(SaveManager::GetMapRewardDate(MapText()));
    // Counts calendar days, not 24 hours: a stored date of 23:00 on the 4th makes the reward
    // claimable from the start of the 5th. A reward of 0 never shines.
    const bool claimable = reward > 0 && engine::DateTime::Now() >= last.AddDays(1).Date();
    shine->gameObject().SetActive(claimable);
}

void MapButton::ShowIcon(Icon icon) {
    const std::vector<engine::Sprite>* icons = &mapIcons;
    // The Icon values index the set up to 3, so a set with fewer than four sprites is unusable;
    // the button's own set is preferred and the page's list is the fallback.
    if (icons->size() < 4 && mapIconList) icons = &mapIconList->mapIcons;
    engine::Image* image = buttonImage.Get();
    if (!image || icons->size() < 4) {
        engine::Log::Warning("MapButton: " + MapText() + " has no icon set");
        return;
    }
    image->sprite = (*icons)[size_t(icon)];
}

void MapButton::IconSetter() {
    if (isUnderConstruction) {
        ShowIcon(UnderConstruction);
        return;
    }
    // Map 1 counts as owned without a purchase, through IsOwned. If the panel was not found, a map
    // that is not owned shows as locked, because the level cannot be checked.
    if (IsOwned()) {
        ShowIcon(Owned);
        if (forSaleText) forSaleText->gameObject().SetActive(false);
    } else if (mapInfoSetter && mapInfoSetter->HasPlayerEnoughExperienceForMap(requiredExperienceLevel)) {
        ShowIcon(ForSale);
        if (forSaleText) forSaleText->gameObject().SetActive(true);
        SetCampaignConditionForButton();
        return;
    } else {
        ShowIcon(Locked);
    }
    SetMapCampaign(false, ExactDecimal(0));
}

void MapButton::SetCampaignConditionForButton() { SetMapCampaign(false, ExactDecimal(0)); }

// Switching off only hides the badge; its text is rewritten on the next activation, with English
// wording if the translation is missing.
void MapButton::SetMapCampaign(bool isActive, const ExactDecimal& discountRatio) {
    GameObject* badge = campaignButtonBadge.Get();
    if (!badge) return;
    badge->SetActive(isActive);
    if (!isActive) return;
    std::string format;
    if (!engine::LocalizationManager::TryGetTranslation("Campaign_Discount", format)) format = "{0}% OFF";
    if (engine::Text* text = badge->GetComponentInChildren<engine::Text>(true))
        text->text = Format(format, MapInfoSetter::DiscountPercent(discountRatio));
}

void MapButton::ChangeLocalizationOfTheText(engine::Text* textObject, const std::string& localizationKey) {
    TextUtil::SetTerm(textObject, localizationKey);
}

void MapButton::SetMapInfo() {
    MapInfoSetter* panel = mapInfoSetter.Get();
    if (!panel) return;
    const std::string map = MapText();
    // The id has to be set before SetDailyMapReward below, which passes the panel's mapID on with
    // the reward.
    panel->mapID = map;
    ChangeLocalizationOfTheText(panel->mapInfoName.Get(), map + "Name");
    ChangeLocalizationOfTheText(panel->mapInfoNameBuyScreen.Get(), map + "Name");
    ChangeLocalizationOfTheText(panel->mainDishName.Get(), map + "MainFood");
    ChangeLocalizationOfTheText(panel->mainDishInformation.Get(), map + "MainFoodInfo");
    ChangeLocalizationOfTheText(panel->mapSloganText.Get(), map + "Slogan");
    levelUnlockInfo = SaveManager::GetLevelUnlockInfo(map);
    // SetPriceOfMap draws the two costs, so they are assigned first.
    panel->coinCost = coinPrice;
    panel->diamondCost = diamondPrice;
    panel->SetPriceOfMap();
    if (engine::Image* picture = panel->mapImage.Get()) picture->sprite = mapSprite;
    if (engine::Image* plate = panel->fullPlateImage.Get()) plate->sprite = fullPlateSprite;
    panel->numberOfCustomerServed = mapInfo ? mapInfo->TotalServedCustomers : 0;
    panel->SetDailyMapReward(rewardValue);
    panel->collectedStarCount = mapInfo ? mapInfo->TotalStarCount : 0;
    // Resets the four counts before copying, so a shorter saved list leaves zeros instead of the
    // previous map's numbers.
    panel->collectedStarCountForLevels.assign(4, 0);
    if (mapInfo)
        for (size_t i = 0; i < 4 && i < mapInfo->StarCountForLevels.size(); ++i)
            panel->collectedStarCountForLevels[i] = mapInfo->StarCountForLevels[i];
    // Removes the old prices and badge that a campaign on another map may have left on the shared
    // panel.
    panel->SetMapCampaign(false);
}

void MapButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    // The menu system is looked up on the first tap and then kept.
    if (!menuSystem)
        if (GameObject* canvas = FindOnCanvas(gameObject(), "")) menuSystem = canvas->GetComponent<MenuSystem>();
    SetMapInfo();
    MapInfoSetter* panel = mapInfoSetter.Get();
    // The screen is requested even without a panel; only the choice of window and the analytics
    // event are skipped then.
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowScreen(menus->GetScreen("MapInfoPopup"), 0.5f);
    if (!panel) return;

    std::string item;
    if (isUnderConstruction) {
        panel->ListMemberActivator("ConstructionPopup");
        item = "MapUnderConstruction";
    } else if (!IsOwned()) {
        panel->ListMemberActivator("BuyPopup");
        item = "MapPurchase";
        // The buy window shows either the buy button or the level still required, by the same test
        // that IconSetter uses.
        if (panel->HasPlayerEnoughExperienceForMap(requiredExperienceLevel)) {
            panel->ShowBuyButton(true);
        } else {
            panel->ShowBuyButton(false);
            panel->SetLevelRequiredText(requiredExperienceLevel);
        }
    } else {
        panel->ListMemberActivator("InfoPopup");
        // The panel's OnDisable hides the ad slider again, so a map without an ad does not inherit
        // it.
        if (showAd) {
            ChangeLocalizationOfTheText(panel->movingAdText.Get(), MapText() + "LocalAd");
            panel->ShowLocalAd(true);
            panel->SetLocalLogo(companyAdLogo);
        }
        item = "MapInfo";
    }
    AnalyticsBroadcaster::LogCustomEvent("Popup_Activated", item, 1.0f, nullptr,
                                         AnalyticsBroadcaster::StringParams{{"Map_ID", MapText()}});
}
