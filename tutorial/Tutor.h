#pragma once
// What the player sees of the in-level tutorial: the talking figure with its text, the
// pointing hand that taps on a spot or strokes from one spot to another, and the
// tap-to-continue area with its continue button. The figure stands at the bottom of the
// screen, on the left, in the middle or on the right, wherever it does not cover the spots
// the hand points at. Every part is optional: an operation on a missing one does nothing.
// Strokes are measured in units of a tenth of the presenter's canvas height (the view of an
// orthographic camera of size 5), ten units a second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine
class TapToContinue;
class TutorPerson;
class TutorPointer;

class Tutor : public engine::Component {
public:
    enum class TutorPosition { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

    engine::Ref<TutorPointer> tutorPointer;
    engine::Ref<TutorPerson> tutorPerson;
    engine::Ref<TapToContinue> tapToContinueObj;
    engine::Ref<engine::Toggle> continueButton;
    engine::Coroutine dragRoutine;

    // The ends of the last stroke the hand was given.
    engine::Vector3 strokeSource;
    engine::Vector3 strokeDestination;

    void Awake() override;
    void Start() override;

    // Shows or hides the presenter's own object.
    void ActivateTheTutorial(bool condition);
    // Hides every part, the hand back at full opacity and its stroke stopped.
    void Deactivate();
    // Showing keeps the figure's text; hiding empties it.
    void ActivateTutorPerson(bool condition);
    void SetText(const std::string& text);
    // A shown hand blinks unless it is meant to stroke.
    void ActivateTutorPointer(bool condition, bool isDragActive);
    void ChangeTutorPointerPosition(engine::Vector3 position);
    void SetTutorPointerOpacity(float opacity);
    void AnimateDrag(engine::Vector3 source, engine::Vector3 destination);
    void ActivateTheTapToContinueObj(bool condition);
    bool IsTapToContinueActive() const;

    // Figure placement.
    static std::vector<TutorPosition> CreateNewPositionList();
    static void RemoveTutorPosition(engine::Vector3 position, std::vector<TutorPosition>& list);
    void SetTutorPosition(const std::vector<TutorPosition>& list);
    // Away from the bottom corners of both rectangles; does not show the figure.
    void SetTutorPositionAccordingToPointer(engine::RectTransform* item, engine::RectTransform* target);
    // Away from both points; does not show the figure.
    void SetTutorPositionAccordingToPointer(engine::Vector3 first, engine::Vector3 second);
    // Away from the rectangle's bottom corners, or the point; shows the figure. Nothing happens
    // for a rectangle at, or a point that is, the zero vector.
    void SetTutorPositionAccordingToPointer(engine::RectTransform* rect);
    void SetTutorPositionAccordingToPointer(engine::Vector3 position);

    // The world length of one stroke unit.
    float StrokeUnit() const;
    // The text the figure shows now.
    std::string Text() const;
    bool IsTutorPersonActive() const;
    bool IsTutorPointerActive() const;

private:
    engine::Routine AnimateDragEnum(engine::Vector3 source, engine::Vector3 destination);
    void StopDrag();
};
