/*
 * Decides on each enable whether the first child of the frame is visible. The map question is
 * asked only while the campaign flag is set, and a frame without children is left alone.
 */
#include "rewards/CampaignFrameBuyScreen.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(CampaignFrameBuyScreen);

void CampaignFrameBuyScreen::Configure(const engine::FieldReader& fields) { fields.Read("campaignMapID", campaignMapID); }

void CampaignFrameBuyScreen::OnEnable() {
    const auto& children = gameObject().Children();
    if (children.empty()) return;
    const bool shown = isCampaignActive && EnclosingMapID.Invoke(gameObject()) == campaignMapID;
    children.front()->SetActive(shown);
}
