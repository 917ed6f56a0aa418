#pragma once
// The root of an interface: everything below it is laid out in its rectangle, drawn in
// hierarchy order and hit-tested. Root canvases are ordered by sortingOrder (higher in
// front; screen-space overlay canvases in front of camera canvases); a nested canvas with
// overrideSorting starts a sorting group of its own.
//
// A root screen-space canvas drives its own rectangle: its size is the screen divided by the
// scale factor (from a CanvasScaler on the same object, else 1), and its place is the whole
// screen: for ScreenSpaceOverlay world units are screen pixels; for ScreenSpaceCamera the
// canvas fills the view of its camera (worldCamera, else the main camera; with no camera it
// acts as an overlay). A WorldSpace canvas keeps its authored rectangle and maps points
// through worldCamera (else the main camera). Screen canvases are expected at the scene
// root or under parents that are not moved.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

class Canvas final : public UIBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() : UIBehaviour(kCanvas) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    // Canvas units to world units at the root (set by the scaler at each layout).
    float scaleFactor() const { return currentScale; }
    // Used when there is no CanvasScaler.
    void SetScaleFactor(float value) { authoredScale = value > 0.0f ? value : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera screen points go through for this canvas; none for overlay.
    Camera* eventCamera();
    // The mode that holds for drawing and hit-tests: the root's, with overlay for a camera
    // canvas that has no camera.
    RenderMode EffectiveRenderMode();

    // The canvas component on an object, or none.
    static Canvas* On(const GameObject& object);
    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();
    // Enabled root canvases in hierarchy order (scenes in load order, then depth first).
    static std::vector<Canvas*> RootCanvases();
    // Lays out every rectangle below every enabled canvas now.
    static void ForceUpdateCanvases();

    // Sets the root rectangle from the screen (RectTransform::Refresh calls it).
    void DriveRootRect(RectTransform& rect);
    // The same with this canvas's scaler (or none) already looked up.
    void DriveRootRect(RectTransform& rect, CanvasScaler* scaler);

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> CameraOrMain();

    float authoredScale = 1.0f;
    float currentScale = 1.0f;
    bool useMainCamera = true;  // no camera authored: the main one
};

}  // namespace engine
