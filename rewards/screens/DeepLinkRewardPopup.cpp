/*
 * Adds a translated map name to the reward pop-up. Configure picks up the text field, and
 * SetRewardedMap fills it or does nothing if there is none.
 */
#include "rewards/screens/DeepLinkRewardPopup.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"

REGISTER_COMPONENT(DeepLinkRewardPopup);

void DeepLinkRewardPopup::Configure(const engine::FieldReader& fields) {
    RewardPopup::Configure(fields);
    if (fields.Has("mapNameText")) mapNameText = fields.ReadComponent<engine::Text>("mapNameText");
}

std::string DeepLinkRewardPopup::GetMessage(const std::string& messageKey) {
    return engine::LocalizationManager::GetTranslation(messageKey);
}

void DeepLinkRewardPopup::SetRewardedMap(int mapID) {
    // The number is padded to two digits, so map 8 looks up the term "Map08Name".
    if (engine::Text* name = mapNameText.Get()) name->text = GetMessage(engine::Format("Map{0:D2}Name", mapID));
}
