#pragma once
// The support panel of the settings pop-up: the player's cloud user id with a copy button and
// its floating "copied" confirmation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class CopyTextAnim;

class SupportManager : public engine::Component {
public:
    engine::Ref<engine::Text> userIDText;  // "SupportID/ID"
    engine::Ref<CopyTextAnim> copiedTextAnim;

    engine::Text* UserIDText() const { return userIDText.Get(); }

    // A text that holds something goes to the clipboard, with the confirmation; an empty one
    // does nothing.
    void CopyTextButton(engine::Text* copyText);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
