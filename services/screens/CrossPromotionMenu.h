#pragma once
// The cross-promotion pop-up: one promoted game's picture with a button to its store page and a
// close button. Either answer closes the pop-up and counts one showing of that promotion.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "menus/PopUpMenu.h"
#include "services/CrossPromotionData.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class MenuSystem;

class CrossPromotionMenu : public PopUpMenu {
public:
    engine::Ref<engine::Image> crossPromoImage;
    std::string linkUrl;
    engine::Ref<engine::Button> goToPromotedAppButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<MenuSystem> menuSystem;

    // Nothing while the pop-up is shown: the first promotion whose picture arrives wins.
    void SetupAndShowCrossPromotionMenu(const CrossPromotionData& crossPromotionData,
                                        const engine::Sprite& crossPromotionSprite);
    bool IsShown() const;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

private:
    void Answer(const std::string& promotionID, bool follow);
};
