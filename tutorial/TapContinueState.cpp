/*
 * Shows the figure with a text and the tap area, then waits for a ContinueClick event, whatever
 * its source. The foods chosen at construction select the text: none gives the closing words,
 * otherwise the main dish is announced, followed by its sides. It gates nothing, and it depends on
 * the presenter, without which the step cannot be completed.
 */
#include "tutorial/TapContinueState.h"

#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/NoMatchFoodType.h"
#include "tutorial/Tutor.h"

TapContinueState::TapContinueState() : mainFoodType(NoMatchFoodType) {}

TapContinueState::TapContinueState(FoodTypeData mainFoodType) : mainFoodType(mainFoodType) {}

TapContinueState::TapContinueState(FoodTypeData mainFoodType, std::vector<FoodTypeData> sideFoodTypes)
    : mainFoodType(mainFoodType), sideFoodTypes(std::move(sideFoodTypes)) {}

void TapContinueState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    engine::Log::Info("Tutorial: TapContinueState - StartState");
    Tutor* tutor = Presenter();
    if (!tutor) return;
    tutor->ActivateTutorPerson(true);
    tutor->ActivateTheTapToContinueObj(true);
    tutor->SetText(GetTutorText());
}

std::string TapContinueState::GetTutorText() const {
    // NoMatchFoodType stands for "no dish", but only together with an empty side list; with sides
    // present the text still goes through the preparing phrases.
    if (mainFoodType == NoMatchFoodType && sideFoodTypes.empty()) return Term("Tutorial_End");
    std::string text = engine::Format(Term("Tutorial_LetsPrepare1"), FoodName(mainFoodType));
    if (sideFoodTypes.empty()) return text;
    std::string sides;
    // The separator goes before each side but the first, so two sides read "A, B".
    for (const FoodTypeData& side : sideFoodTypes) sides += (sides.empty() ? "" : ", ") + FoodName(side);
    return text + engine::Format(Term("Tutorial_LetsPrepare2"), sides);
}

bool TapContinueState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    return tutorialEvent == TutorialEvent::ContinueClick;
}

bool TapContinueState::CanBeCompleted() const {
    const Tutor* tutor = Presenter();
    // The click comes from the tap area, so a presenter without one could never end this step.
    return tutor && tutor->tapToContinueObj;
}

std::string TapContinueState::Describe() const {
    if (mainFoodType == NoMatchFoodType && sideFoodTypes.empty()) return "Continue(end)";
    std::string text = "Continue(" + Written(mainFoodType);
    // A semicolon parts the main food from the sides and commas part the sides: "Continue(M; A,
    // B)".
    for (size_t i = 0; i < sideFoodTypes.size(); ++i) text += (i == 0 ? "; " : ", ") + Written(sideFoodTypes[i]);
    return text + ")";
}
