#pragma once
// The base of menu buttons: listens to the click of the button on its own object and runs
// the virtual OnButtonClick, whose base plays the click sound. A subclass that wants the
// sound runs the base first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class ButtonType : public engine::Component {
public:
    int itemID = 0;        // the button's index in its row
    std::string itemName;  // the button's name in its row
    engine::Ref<engine::Button> button;

    int ItemID() const { return itemID; }
    void SetItemID(int id) { itemID = id; }
    const std::string& ItemName() const { return itemName; }
    void SetItemName(const std::string& name) { itemName = name; }

    // The creation step: joins the click of the button on this object, when there is one.
    void Awake() override;
    virtual void OnButtonClick();

protected:
    static void PlayClickSound();
};
