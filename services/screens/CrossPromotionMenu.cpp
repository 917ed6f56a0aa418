/*
 * Fills the pop-up with one promotion and turns a press of either button into an answer. Setting
 * up stores the link, binds both buttons to the promotion's id and asks the menu system to show
 * the pop-up; a press then closes it, opens the link if wanted and raises the saved count, which
 * CrossPromotionManager compares with the promotion's allowance.
 */
#include "services/screens/CrossPromotionMenu.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/MenuSystem.h"

REGISTER_COMPONENT(CrossPromotionMenu);

void CrossPromotionMenu::Configure(const engine::FieldReader& fields) {
    PopUpMenu::Configure(fields);
    if (fields.Has("crossPromoImage")) crossPromoImage = fields.ReadComponent<engine::Image>("crossPromoImage");
    if (fields.Has("goToPromotedAppButton"))
        goToPromotedAppButton = fields.ReadComponent<engine::Button>("goToPromotedAppButton");
    if (fields.Has("closeButton")) closeButton = fields.ReadComponent<engine::Button>("closeButton");
}

void CrossPromotionMenu::Awake() {
    PopUpMenu::Awake();
    menuSystem = GetComponentInParent<MenuSystem>();
}

bool CrossPromotionMenu::IsShown() const { return gameObject().activeInHierarchy(); }

void CrossPromotionMenu::SetupAndShowCrossPromotionMenu(const CrossPromotionData& data, const engine::Sprite& sprite) {
    if (IsShown()) return;
    if (engine::Image* image = crossPromoImage.Get()) image->sprite = sprite;
    linkUrl = data.linkUrl;
    engine::Ref<CrossPromotionMenu> self(this);
    const std::string id = data.promotionID;
    if (engine::Button* go = goToPromotedAppButton.Get()) {
        // Earlier listeners are removed first, since each setup adds a new one; left in place, one
        // press would answer for former promotions too and count them again.
        go->onClick.RemoveAllListeners();
        go->onClick.AddListener([self, id] {
            if (self) self->Answer(id, true);
        });
    }
    if (engine::Button* close = closeButton.Get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self, id] {
            if (self) self->Answer(id, false);
        });
    }
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowPopUp(this);
}

// The store link goes through the URL opener, which opens only links of the known schemes.
void CrossPromotionMenu::Answer(const std::string& promotionID, bool follow) {
    if (MenuSystem* menus = menuSystem.Get()) menus->GoBack();
    if (follow) engine::UrlOpener::OpenURL(linkUrl);
    // The showing is counted at the answer, not when the pop-up opens: a count of 1 becomes 2
    // whichever button was pressed.
    SaveManager::SetCrossPromotionShowCount(promotionID, SaveManager::GetCrossPromotionShowCount(promotionID) + 1);
}
