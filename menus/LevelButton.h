#pragma once
// One level of the level list: its number, its best stars and its lock. A click starts the
// level (itemID is the 0-based level index).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"

namespace engine {
class Text;
}
class StarManager;

class LevelButton : public ButtonType {
public:
    engine::Ref<StarManager> starManager;
    engine::Ref<engine::GameObject> lockSign;  // "LockIcon"
    engine::Ref<engine::Text> levelText;

    // Finds the button's parts.
    void Init();
    void SetStars(int starCount);
    void LockTheButton(bool condition);
    void OnButtonClick() override;
};
