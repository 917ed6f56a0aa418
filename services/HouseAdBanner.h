#pragma once
// The house banner ("HouseAds/Banner"): a strip along the bottom of the screen showing one
// promoted game; pressing it opens the game's store page through the system's URL opener. The
// level list hides it before a level starts, so it never lies over the kitchen.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HouseAdBanner : public engine::Component {
public:
    std::function<void()> onClicked;

    void Fill(const std::string& promotionID, const std::string& linkUrl, const engine::Sprite& picture);
    void SetBackground(engine::Color color);
    void SetShown(bool shown);
    bool IsShown() const;
    const std::string& PromotionID() const { return promotionID; }
    // The strip's press.
    void Press();

    void Awake() override;

private:
    void FindParts();

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;
    std::string promotionID;
    std::string linkUrl;
    bool found = false;
};
