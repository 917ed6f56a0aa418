#pragma once
// Tells the player, once each time it happens, that progress cannot be saved: the game cannot
// write its data folder, or another copy of the game has it open. A banner over every screen (a
// canvas of its own under the run's persistent object) with the message in the game's language
// and an OK button; it goes when the player taps OK or when saving works again.
#include <string>

#include "data/SaveManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Localize;
}  // namespace engine

class SavingNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner;  // shown while telling
    engine::Ref<engine::Localize> message;   // the banner's text
    std::string cannotSaveTerm = "Saving_CannotSave";
    std::string anotherCopyTerm = "Saving_AnotherCopy";

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnDestroy() override;
    // The OK button.
    void Close();
    // What the player was told of last; None again once saving works.
    SaveManager::SavingProblem Told() const { return told; }

private:
    void Tell(SaveManager::SavingProblem problem);

    SaveManager::SavingProblem told = SaveManager::SavingProblem::None;
};
