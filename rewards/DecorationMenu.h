#pragma once
// Dresses a scene's menus with the "decoration" campaign while it runs: its pictures holder is
// shown and every image that was shown at creation takes its campaign picture. Never in the
// main-menu scenes; checked once per start.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Campaign;
class ChangableImage;

class DecorationMenu : public engine::Component {
public:
    std::vector<engine::Ref<ChangableImage>> changableImages;
    std::shared_ptr<Campaign> decoration;
    engine::Ref<engine::GameObject> decorationsHolder;

    void CheckDecoration();
    void ShowDecorations();

    void Awake() override;
    void Start() override;
    void Configure(const engine::FieldReader& fields) override;
};
