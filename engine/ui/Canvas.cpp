/*
 * Finds the canvases at the top of the hierarchy, fits their rectangles to the screen or to a
 * camera's pixels, and starts the layout from them. OnEnable and OnDisable keep a shared list of
 * handles, which ActiveCanvases filters; RootCanvases sorts the roots among those and caches them
 * until the hierarchy version moves. Questions about render mode and event camera are answered by
 * the topmost enabled canvas, so a nested canvas follows its root whatever its own fields say.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

namespace {

std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

void Prune() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& r) { return !r; }), list.end());
}

// Scene index, then sibling indices from the root: the order a depth-first walk meets it.
std::vector<int> HierarchyKey(const GameObject& go) {
    std::vector<int> key;
    for (const GameObject* at = &go; at; at = at->parent()) key.push_back(at->GetSiblingIndex());
    Scene* scene = go.scene();
    // A scene that is not in the loaded list counts as index 0.
    int sceneIndex = 0;
    auto scenes = Runtime::Get().LoadedScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) sceneIndex = int(i);
    key.push_back(sceneIndex);
    // Sibling indices were gathered from the object upwards with the scene last, so reversing puts
    // the scene first. Sibling index 2 under a root of index 0 in scene 1 gives {1, 0, 2}. A
    // parent's key is a prefix of its child's and therefore sorts before it.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

Canvas* Canvas::On(const GameObject& object) {
    for (const auto& c : object.Components()) {
        // The kind bit is what makes the static_cast valid. A disabled canvas is returned too, so
        // callers that care test enabled() themselves.
        if (auto* ui = UIBehaviour::Cast(c.get()); ui && (ui->UiKinds() & kCanvas) && ui->IsAlive())
            return static_cast<Canvas*>(ui);
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* at = gameObject().parent(); at; at = at->parent()) {
        if (Canvas* c = On(*at); c && c->enabled()) return false;
    }
    return true;
}

// The walk goes on past the first canvas found, because the last enabled one met is the topmost.
// The result is never null: with no enabled canvas above, it is this canvas, even if disabled.
Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (const GameObject* at = gameObject().parent(); at; at = at->parent()) {
        if (Canvas* c = On(*at); c && c->enabled()) top = c;
    }
    return top;
}

// A living worldCamera wins over the main camera. Once Configure has resolved a camera,
// useMainCamera is false, so losing that camera leaves none instead of falling back to the main
// one.
Ref<Camera> Canvas::CameraOrMain() {
    if (worldCamera) return worldCamera;
    if (useMainCamera) return Ref<Camera>(Camera::main());
    return nullptr;
}

// Null has two meanings here: an overlay root, or a root whose camera cannot be found.
Camera* Canvas::eventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->CameraOrMain().Get();
}

Canvas::RenderMode Canvas::EffectiveRenderMode() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->CameraOrMain())
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

void Canvas::DriveRootRect(RectTransform& rt) { DriveRootRect(rt, GetComponent<CanvasScaler>()); }

void Canvas::DriveRootRect(RectTransform& rt, CanvasScaler* scaler) {
    // A disabled or WorldSpace canvas keeps its rectangle and its last currentScale untouched.
    if (!enabled() || renderMode == RenderMode::WorldSpace) return;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? CameraOrMain().Get() : nullptr;
    float w = float(cam ? cam->pixelWidth() : Screen::width());
    float h = float(cam ? cam->pixelHeight() : Screen::height());
    currentScale = scaler && scaler->enabled() ? scaler->ScaleFactorFor({w, h}) : authoredScale;
    // Written as a negation so that NaN is caught as well as zero and negatives; the sizes below
    // are divided by this scale.
    if (!(currentScale > 0.0f)) currentScale = 1.0f;
    rt.anchorMin = Vector2::zero();
    rt.anchorMax = Vector2::zero();
    rt.pivot = {0.5f, 0.5f};
    // A 1920 x 1080 screen at scale 1.5 gives a canvas of 1280 x 720 units, and the localScale set
    // below multiplies that back to the full screen.
    rt.sizeDelta = {w / currentScale, h / currentScale};
    Transform& t = transform();
    t.localRotationZ = 0.0f;
    if (cam) {
        // Two steps join in one scale: canvas units to pixels, then pixels to world units. With
        // orthographicSize 5 and 1080 pixels of height, a pixel is 10 / 1080, about 0.00926 units.
        float unitsPerPixel = cam->orthographicSize * 2.0f / h;
        float s = currentScale * unitsPerPixel;
        t.localScale = {s, s, 1.0f};
        Vector3 c = cam->transform().position();
        t.localPosition.z = c.z + planeDistance;
        rt.SetDriven({c.x, c.y});
    } else {
        t.localScale = {currentScale, currentScale, 1.0f};
        t.localPosition.z = 0.0f;
        rt.SetDriven({w * 0.5f, h * 0.5f});
    }
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    Prune();
    std::vector<Canvas*> list;
    for (auto& ref : Enabled())
        if (ref->isActiveAndEnabled()) list.push_back(ref.Get());
    return list;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    // Which canvases are roots, and their order, change only with the hierarchy.
    static unsigned long long version = ~0ULL;
    static std::vector<Ref<Canvas>> roots;
    if (version != Runtime::Get().HierarchyVersion()) {
        std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
        for (Canvas* c : ActiveCanvases()) {
            if (c->isRootCanvas()) keyed.emplace_back(HierarchyKey(c->gameObject()), c);
        }
        // Vectors compare element by element, so the scene decides first, then each level from the
        // root down.
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        roots.clear();
        for (auto& k : keyed) roots.emplace_back(k.second);
        version = Runtime::Get().HierarchyVersion();
    }
    std::vector<Canvas*> list;
    list.reserve(roots.size());
    // The cache holds handles, so a canvas destroyed since it was filled is left out of the list.
    for (const Ref<Canvas>& r : roots)
        if (Canvas* c = r.Get()) list.push_back(c);
    return list;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* root : RootCanvases()) CanvasWalker::UpdateLayout(*root);
}

void Canvas::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    UiFields::ReadEnum(f, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}, renderMode);
    f.Read("sortingOrder", sortingOrder);
    f.Read("overrideSorting", overrideSorting);
    f.Read("planeDistance", planeDistance);
    float scale = 1.0f;
    // Going through the setter turns a value of zero or less into 1. It takes effect at the next
    // DriveRootRect, and only without an enabled scaler.
    if (f.Read("scaleFactor", scale)) SetScaleFactor(scale);
    std::string cameraPath;
    if (f.Has("worldCamera") && f.Read("worldCamera", cameraPath)) {
        // These two names are taken as keywords before any path look-up. A path that leads to no
        // camera only logs: both camera fields keep their values.
        if (cameraPath == "main" || cameraPath == "MainCamera") {
            useMainCamera = true;
        } else if (GameObject* go = f.Resolve(cameraPath); go && go->GetComponent<Camera>()) {
            worldCamera = go->GetComponent<Camera>();
            useMainCamera = false;
        } else {
            Log::Warning("Canvas: " + f.Source() + ": no camera at '" + cameraPath + "' in this tree; the main camera is used");
        }
    }
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    Prune();
    Enabled().emplace_back(this);
    // Repeated from Configure so that a canvas enabled without being configured has a rectangle
    // too.
    RectTransform::Ensure(gameObject());
    EventSystem::Get().EnsureInstalled();
    AnnounceGroupChange(gameObject());
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; }),
               list.end());
    AnnounceGroupChange(gameObject());
}

}  // namespace engine
