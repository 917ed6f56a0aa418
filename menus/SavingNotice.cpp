/*
 * Follows the save manager's problem event and turns each change into showing or hiding the
 * banner. The field told remembers the last state handled, so only a change has an effect. Closing
 * the banner leaves it untouched, and the same problem does not bring the banner back after OK.
 */
#include "menus/SavingNotice.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(SavingNotice);

namespace {

const bool kActions = engine::ActionRegistry::Register<SavingNotice>(
    "SavingNotice", "Close", [](SavingNotice& notice, const std::string&) { notice.Close(); });

}  // namespace

void SavingNotice::Configure(const engine::FieldReader& fields) {
    if (fields.Has("banner")) banner = fields.ReadObject("banner");
    if (fields.Has("message")) message = fields.ReadComponent<engine::Localize>("message");
    fields.Read("cannotSaveTerm", cannotSaveTerm);
    fields.Read("anotherCopyTerm", anotherCopyTerm);
}

// A fault found before this notice existed (at the first opening of the store) is told too.
void SavingNotice::Start() {
    // Subscribes first and then asks for the current state; a state delivered twice is dropped by
    // Tell.
    SaveManager::OnSavingProblemChanged += engine::Bind(this, &SavingNotice::Tell);
    Tell(SaveManager::GetSavingProblem());
}

// Removes the same object and method pair that Start added, so the event does not call a destroyed
// notice.
void SavingNotice::OnDestroy() { SaveManager::OnSavingProblemChanged -= engine::Bind(this, &SavingNotice::Tell); }

void SavingNotice::Close() {
    if (engine::GameObject* shown = banner.Get()) shown->SetActive(false);
}

void SavingNotice::Tell(SaveManager::SavingProblem problem) {
    if (problem == told) return;
    // Stored before the banner is looked up, so a missing banner logs one error for each change,
    // not one for each report.
    told = problem;
    if (problem == SaveManager::SavingProblem::None) {
        Close();  // its words are no longer true
        return;
    }
    engine::GameObject* shown = banner.Get();
    engine::Localize* text = message.Get();
    if (!shown || !text) {
        engine::Log::Error("SavingNotice: There is no banner to tell that progress cannot be saved");
        return;
    }
    // A change from one problem to the other swaps the text and shows the banner again, even if
    // the player had closed it.
    text->SetTerm(problem == SaveManager::SavingProblem::AnotherCopy ? anotherCopyTerm : cannotSaveTerm);
    shown->SetActive(true);
}
