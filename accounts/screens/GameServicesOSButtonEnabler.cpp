/*
 * Turns the Google Play group on and the Game Center group off in Awake, with no platform test at
 * run time; an empty reference is skipped, so a scene may have just one group.
 */
#include "accounts/screens/GameServicesOSButtonEnabler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(GameServicesOSButtonEnabler);

void GameServicesOSButtonEnabler::Configure(const engine::FieldReader& fields) {
    if (fields.Has("GooglePlayServicesParent")) GooglePlayServicesParent = fields.ReadObject("GooglePlayServicesParent");
    if (fields.Has("GameCenterParent")) GameCenterParent = fields.ReadObject("GameCenterParent");
}

void GameServicesOSButtonEnabler::Awake() {
    if (engine::GameObject* shown = GooglePlayServicesParent.Get()) shown->SetActive(true);
    if (engine::GameObject* hidden = GameCenterParent.Get()) hidden->SetActive(false);
}
