#pragma once
// A link button: a kick of the button, then its address opens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "presentation/SimpleTween/Delegates.h"

class URLLinkClicker : public engine::Component {
public:
    static constexpr float KickSeconds = 0.2f;
    static constexpr float KickScale = 1.1f;

    engine::Ref<engine::GameObject> linkButton;
    std::string linkURL;

    void LinkClick();
    // The kick of a link button: its scale swells to 1.1 and returns over 0.2 s, then the
    // action runs.
    static void KickThenRun(engine::GameObject& button, SimpleTween::Callback action);

    void Configure(const engine::FieldReader& fields) override;
};
