/*
 * Presents the tutorial through three child parts: a figure with text, a pointer that taps or
 * strokes, and a tap-to-continue area. Steps switch parts on, set the text and give target
 * positions; Deactivate returns everything to a hidden, idle state between steps. A stroke is a
 * coroutine held in dragRoutine, one at a time. Placing the figure works by elimination: each
 * target point strikes out the part of the screen it occupies, and the figure takes a part that is
 * left.
 */
#include "tutorial/Tutor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Mathf.h"
#include "presentation/TextUtil.h"
#include "tutorial/TapToContinue.h"
#include "tutorial/TutorPerson.h"
#include "tutorial/TutorPointer.h"

REGISTER_COMPONENT(Tutor);

namespace {
constexpr float kStep = 0.01f;         // every wait of a stroke, in seconds of game time
constexpr float kUnitsPerSecond = 10.0f;
constexpr float kFadeStep = 0.02f;
constexpr float kBottomShare = 0.55f;  // points above this share of the height never count as low

engine::Text* TextOf(TutorPerson* person) { return person ? person->GetComponentInChildren<engine::Text>(true) : nullptr; }
}  // namespace

void Tutor::Awake() {
    tutorPointer = GetComponentInChildren<TutorPointer>();
    tutorPerson = GetComponentInChildren<TutorPerson>();
    tapToContinueObj = GetComponentInChildren<TapToContinue>();
    continueButton = GetComponentInChildren<engine::Toggle>();
}

void Tutor::Start() { Deactivate(); }

void Tutor::ActivateTheTutorial(bool condition) { gameObject().SetActive(condition); }

void Tutor::Deactivate() {
    ActivateTutorPerson(false);
    ActivateTutorPointer(false, false);
    ActivateTheTapToContinueObj(false);
    // A stroke stopped in mid-fade would otherwise leave the pointer faint for the next step.
    SetTutorPointerOpacity(1.0f);
    StopDrag();
}

void Tutor::ActivateTutorPerson(bool condition) {
    TutorPerson* person = tutorPerson.Get();
    if (!person) return;
    // Cleared while hiding, so the old words do not show when the figure comes back.
    if (!condition)
        if (engine::Text* text = TextOf(person)) text->text.clear();
    person->gameObject().SetActive(condition);
}

void Tutor::SetText(const std::string& text) { TextUtil::SetText(TextOf(tutorPerson.Get()), text); }

void Tutor::ActivateTutorPointer(bool condition, bool isDragActive) {
    TutorPointer* pointer = tutorPointer.Get();
    if (!pointer) return;
    pointer->gameObject().SetActive(condition);
    // Stopped in every case, then started only for a shown pointer that is not dragging; during a
    // stroke the coroutine alone moves it.
    pointer->StopSpriteAnimation();
    if (condition && !isDragActive) pointer->StartSpriteAnimation();
}

void Tutor::ChangeTutorPointerPosition(engine::Vector3 position) {
    if (TutorPointer* pointer = tutorPointer.Get()) pointer->transform().SetPosition(position);
}

void Tutor::SetTutorPointerOpacity(float opacity) {
    TutorPointer* pointer = tutorPointer.Get();
    if (engine::Image* image = pointer ? pointer->GetComponent<engine::Image>() : nullptr)
        image->color = engine::Color(1.0f, 1.0f, 1.0f, opacity);
}

void Tutor::AnimateDrag(engine::Vector3 source, engine::Vector3 destination) {
    // Two running strokes would both move the pointer and fight over its position.
    StopDrag();
    ActivateTutorPointer(true, true);
    strokeSource = source;
    strokeDestination = destination;
    dragRoutine = StartCoroutine(AnimateDragEnum(source, destination));
}

void Tutor::StopDrag() {
    if (dragRoutine) StopCoroutine(dragRoutine);
    // The handle is emptied so that a second StopDrag has nothing to stop.
    dragRoutine = engine::Coroutine();
}

// Strokes from source to destination, fades out there, and starts over until stopped.
engine::Routine Tutor::AnimateDragEnum(engine::Vector3 source, engine::Vector3 destination) {
    float t = 0.0f;
    float opacity = 1.0f;
    // Dividing by StrokeUnit makes the time independent of screen size: a stroke one unit long
    // takes 0.1 s, whether the unit is 1 or 108.
    const float duration = engine::Vector3::Distance(source, destination) / StrokeUnit() / kUnitsPerSecond;
    co_await engine::WaitForSeconds(kStep);
    while (true) {
        SetTutorPointerOpacity(opacity);
        // The clamp holds the pointer on the destination when the last step carries t past
        // duration.
        ChangeTutorPointerPosition(engine::Vector3::Lerp(source, destination, engine::Mathf::Clamp01(t / duration)));
        if (t <= duration) {
            t += kStep;
            co_await engine::WaitForSeconds(kStep);
            continue;
        }
        co_await engine::WaitForSeconds(kStep);
        while (true) {
            // From 1 down by 0.02 takes about 50 steps of 0.01 s, so the fade lasts roughly half a
            // second at best. The clamp turns anything below zero into exactly 0, which the
            // equality test below relies on.
            opacity = engine::Mathf::Clamp01(opacity - kFadeStep);
            SetTutorPointerOpacity(opacity);
            if (opacity == 0.0f) break;
            co_await engine::WaitForSeconds(kStep);
        }
        // Nothing is drawn with these values until the top of the loop, where opacity and position
        // change with no wait between them, so the pointer is not seen travelling back.
        t = 0.0f;
        opacity = 1.0f;
        t += kStep;
        co_await engine::WaitForSeconds(kStep);
    }
}

void Tutor::ActivateTheTapToContinueObj(bool condition) {
    TapToContinue* area = tapToContinueObj.Get();
    if (!area) return;
    area->gameObject().SetActive(condition);
    if (engine::Toggle* button = continueButton.Get()) button->gameObject().SetActive(condition);
}

bool Tutor::IsTapToContinueActive() const {
    const TapToContinue* area = tapToContinueObj.Get();
    return area && area->gameObject().activeSelf();
}

// ---------------------------------------------------------------------------------------------
// Figure placement

std::vector<Tutor::TutorPosition> Tutor::CreateNewPositionList() {
    return {TutorPosition::LEFT, TutorPosition::RIGHT, TutorPosition::MIDDLE};
}

// Strikes out one part for each point. On a 1000 by 800 screen the low limit is 440: (200, 100)
// takes LEFT, (500, 100) takes MIDDLE and (900, 100) takes RIGHT. A point above the limit, such as
// (500, 600), also counts as RIGHT.
void Tutor::RemoveTutorPosition(engine::Vector3 position, std::vector<TutorPosition>& list) {
    const engine::Vector2 point = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), position);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const bool low = point.y <= kBottomShare * height;
    TutorPosition taken = TutorPosition::RIGHT;
    if (point.x >= 0.0f && point.x <= 0.25f * width && low) taken = TutorPosition::LEFT;
    else if (point.x >= 0.25f * width && point.x <= 0.75f * width && low) taken = TutorPosition::MIDDLE;
    // Erasing a part that is already gone changes nothing, so several points may fall in the same
    // one.
    list.erase(std::remove(list.begin(), list.end(), taken), list.end());
}

void Tutor::SetTutorPosition(const std::vector<TutorPosition>& list) {
    auto free = [&list](TutorPosition p) { return std::find(list.begin(), list.end(), p) != list.end(); };
    // Left is preferred, then right; the middle is used when both are taken, even if it was struck
    // out too.
    const float x = free(TutorPosition::LEFT) ? 0.0f : (free(TutorPosition::RIGHT) ? 1.0f : 0.5f);
    TutorPerson* person = tutorPerson.Get();
    engine::RectTransform* rect = person ? engine::RectTransform::Of(person->gameObject()) : nullptr;
    if (!rect) return;
    // Anchors and pivot share one x, so the figure's own left edge, right edge or middle is tied
    // to the same place on its parent, at the bottom.
    rect->anchorMin = engine::Vector2(x, 0.0f);
    rect->anchorMax = engine::Vector2(x, 0.0f);
    rect->pivot = engine::Vector2(x, 0.0f);
}

void Tutor::SetTutorPositionAccordingToPointer(engine::RectTransform* item, engine::RectTransform* target) {
    std::vector<TutorPosition> list = CreateNewPositionList();
    for (engine::RectTransform* rect : {item, target}) {
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 3 are the bottom left and bottom right. A wide item with these at 20% and
        // 50% of the width, both low, takes LEFT and MIDDLE and sends the figure to the right.
        RemoveTutorPosition(corners[0], list);
        RemoveTutorPosition(corners[3], list);
    }
    SetTutorPosition(list);
}

void Tutor::SetTutorPositionAccordingToPointer(engine::Vector3 first, engine::Vector3 second) {
    std::vector<TutorPosition> list = CreateNewPositionList();
    RemoveTutorPosition(first, list);
    RemoveTutorPosition(second, list);
    SetTutorPosition(list);
}

namespace {
// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
}  // namespace

void Tutor::SetTutorPositionAccordingToPointer(engine::RectTransform* rect) {
    // A position at the origin is treated as no target: the figure is neither shown nor moved.
    // Unlike the two-target overloads, this one also switches the figure on.
    if (!rect || IsZero(rect->transform().position())) return;
    ActivateTutorPerson(true);
    std::vector<TutorPosition> list = CreateNewPositionList();
    const auto corners = rect->GetWorldCorners();
    RemoveTutorPosition(corners[0], list);
    RemoveTutorPosition(corners[3], list);
    SetTutorPosition(list);
}

void Tutor::SetTutorPositionAccordingToPointer(engine::Vector3 position) {
    if (IsZero(position)) return;
    ActivateTutorPerson(true);
    std::vector<TutorPosition> list = CreateNewPositionList();
    RemoveTutorPosition(position, list);
    SetTutorPosition(list);
}

// ---------------------------------------------------------------------------------------------

float Tutor::StrokeUnit() const {
    // A tenth of the presenter's own height in world space, from bottom-left corner 0 to top-left
    // corner 1: a height of 1080 gives 108. The fallbacks keep the result above zero, which
    // AnimateDragEnum needs because it divides by it.
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        const auto corners = rect->GetWorldCorners();
        const float height = corners[1].y - corners[0].y;
        if (height > 0.0f) return height / 10.0f;
    }
    const float height = static_cast<float>(engine::Screen::height());
    return height > 0.0f ? height / 10.0f : 1.0f;
}

std::string Tutor::Text() const {
    const engine::Text* text = TextOf(tutorPerson.Get());
    // A missing figure or text reads as an empty string.
    return text ? text->text : std::string();
}

bool Tutor::IsTutorPersonActive() const {
    const TutorPerson* person = tutorPerson.Get();
    // Reads the object's own flag, so it can be true while the whole presenter is switched off.
    return person && person->gameObject().activeSelf();
}

bool Tutor::IsTutorPointerActive() const {
    const TutorPointer* pointer = tutorPointer.Get();
    return pointer && pointer->gameObject().activeSelf();
}
