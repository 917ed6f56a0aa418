/*
 * Chooses the look of the main menu from the local time and the "special" campaign of the remote
 * config. Awake switches the night object off, and Start runs the check only in the "MainMenu"
 * scene, so elsewhere it stays off unless another caller asks for it. The check also picks the map
 * button set and tells the frame screen whether the campaign is active.
 */
#include "menus/SpecialMenuArrangements.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "rewards/Campaign.h"
#include "rewards/CampaignFrameBuyScreen.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(SpecialMenuArrangements);

namespace {

// Before 07:00 or after 20:00 local time.
bool IsNight(const engine::DateTime& now) {
    // An hour is 3600 seconds of 10,000,000 ticks. Both limits count as day: 07:00:00 and 20:00:00
    // exactly are not night, one tick after 20:00 is.
    const int64_t ticksOfDay = now.Ticks() - now.Date().Ticks();
    const int64_t hour = 36'000'000'000LL;
    return ticksOfDay < 7 * hour || ticksOfDay > 20 * hour;
}

}  // namespace

void SpecialMenuArrangements::Configure(const engine::FieldReader& fields) {
    if (fields.Has("mapNightMode")) mapNightMode = fields.ReadObject("mapNightMode");
    if (fields.Has("mapButtonParent")) mapButtonParent = fields.ReadObject("mapButtonParent");
    if (fields.Has("campaignFrameBuyScreen"))
        campaignFrameBuyScreen = fields.ReadComponent<CampaignFrameBuyScreen>("campaignFrameBuyScreen");
}

void SpecialMenuArrangements::Awake() { ChangeNightMode(false); }

void SpecialMenuArrangements::Start() {
    if (engine::SceneManager::GetActiveScene().name() == "MainMenu") CheckSpeciality();
}

void SpecialMenuArrangements::CheckSpeciality() {
    special = RemoteConfigContainer::GetConfig<Campaign>("special");
    // Without the config the method ends here, leaving the button sets and the frame screen as
    // they were.
    if (!special) {
        engine::Log::Info("Missing Remote Config Integrator on the object: " + name());
        return;
    }
    const engine::DateTime now = engine::DateTime::Now();
    const bool campaign = special->IsActive(now);
    if (campaign || IsNight(now)) nightMode = true;
    // Child 0 is the ordinary button set and child 1 the campaign's; further children are switched
    // off in both cases.
    if (engine::GameObject* sets = mapButtonParent.Get())
        for (int i = 0; i < sets->childCount(); ++i) sets->GetChild(i)->SetActive(i == (campaign ? 1 : 0));
    if (CampaignFrameBuyScreen* frame = campaignFrameBuyScreen.Get()) frame->isCampaignActive = campaign;
    if (nightMode) ChangeNightMode(true);
}

void SpecialMenuArrangements::ChangeNightMode(bool condition) {
    if (engine::GameObject* night = mapNightMode.Get()) night->SetActive(condition);
}
