/*
 * Gives interface tests a fresh screen, event system and journal, plus the means to build a small
 * interface and act on it. A test makes a canvas, puts boxes with recorders or widgets on it, and
 * drives them through the ui member, whose actions run Frame() so that the queued input is
 * handled. The recorders and the tests' own listeners append to one shared journal, which the test
 * then compares as a list, so the order of events is checked along with their presence. Derived
 * fixtures that override SetUp must call this one first, because it resets the state they build
 * on.
 */
#pragma once
// A clean headless runtime with an interface: builders for canvases and boxes placed by
// screen pixels, recording pointer handlers, and a driver that steps one frame per action.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/UiTestDriver.h"

namespace engine {
// These overloads stand in the namespace of their types because GoogleTest finds PrintTo by
// argument-dependent lookup. With them a failed comparison prints the coordinates rather than raw
// bytes.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
}  // namespace engine

struct UiJournal {
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header writes to the same list. It is created on first use and outlives
    // single tests, which is why SetUp clears it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(const std::string& s) { Lines().push_back(s); }
    static void Clear() { Lines().clear(); }
};

// Records presses, releases and clicks.
class PressRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override { UiJournal::Add(Tag(e) + ".down"); }
    void OnPointerUp(engine::PointerEventData& e) override { UiJournal::Add(Tag(e) + ".up"); }
    void OnPointerClick(engine::PointerEventData& e) override { UiJournal::Add(Tag(e) + ".click"); }

protected:
    std::string Tag(const engine::PointerEventData& e) const {
        // Pointer 0 leaves the bare name, so tests with a single pointer stay short. Others add
        // their id: pointer 2 on "A" gives "A#2".
        return e.pointerId == 0 ? name() : name() + "#" + std::to_string(e.pointerId);
    }
};

// Records drags with the movement each drag event carries.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { UiJournal::Add(name() + ".beginDrag"); }
    void OnDrag(engine::PointerEventData& e) override {
        UiJournal::Add(name() + ".drag(" + Num(e.delta.x) + "," + Num(e.delta.y) + ")");
    }
    void OnEndDrag(engine::PointerEventData&) override { UiJournal::Add(name() + ".endDrag"); }

private:
    static std::string Num(float v) {
        char b[32];
        // The %g format drops trailing zeros, so a movement of 10 is written as "10" and 2.5 as
        // "2.5", and expected lines need no padding.
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
};

class DropRecorder : public engine::Component, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData&) override { UiJournal::Add(name() + ".drop"); }
};

class HoverRecorder : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void OnPointerEnter(engine::PointerEventData&) override { UiJournal::Add(name() + ".enter"); }
    void OnPointerExit(engine::PointerEventData&) override { UiJournal::Add(name() + ".exit"); }
};

class UiFixture : public RuntimeFixture {
protected:
    // The base class goes first so that the runtime is set up before the interface state is reset
    // on top of it. TearDown undoes this the other way round and leaves the journal alone.
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Screen::Reset();
        engine::EventSystem::Get().Reset();
        UiJournal::Clear();
    }
    void TearDown() override {
        engine::EventSystem::Get().Reset();
        engine::Screen::Reset();
        RuntimeFixture::TearDown();
    }

public:
    // An overlay canvas; at the default 1920 x 1080 screen a canvas unit is a pixel.
    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return go;
    }

    // A rectangle whose bottom-left corner sits (x, y) from its parent's bottom-left corner.
    engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                                float h, bool withImage = true) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the bottom-left, sizeDelta is the full size and the
        // anchored position is the corner itself. A box at (100, 100) of 400 x 300 directly on a
        // canvas covers x 100 to 500 and y 100 to 400.
        rt->anchorMin = engine::Vector2::zero();
        rt->anchorMax = engine::Vector2::zero();
        rt->pivot = engine::Vector2::zero();
        rt->sizeDelta = {w, h};
        rt->SetAnchoredPosition({x, y});
        // Callers pass false for a box that only holds other boxes or that gets a Text instead.
        if (withImage) go->AddComponent<engine::Image>();
        return go;
    }

protected:
    std::vector<std::string> HitNames(engine::Vector2 point) {
        std::vector<std::string> names;
        // The names keep the order in which RaycastAll returns its hits.
        for (const auto& hit : engine::EventSystem::Get().RaycastAll(point)) names.push_back(hit.gameObject()->name);
        return names;
    }

    std::vector<std::string> Journal() const { return UiJournal::Lines(); }

    engine::UiTestDriver ui{[this] { Frame(); }};
};
