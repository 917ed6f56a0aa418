/*
 * Provides a stand-by first scene built in code. Choose returns the wanted scene's name when that
 * scene exists; otherwise it registers this one and returns its name, so the caller can launch the
 * result either way. Build makes a camera and a canvas with a panel, a picture and two lines of
 * text, using Place and Label for the layout.
 */
#include "app/StartingScene.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Both anchors go to the same point, so the size is fixed by the caller and does not come from a
// stretch between two anchors.
RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = RectTransform::Ensure(go);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}

// The label is anchored to its parent's middle, so position is an offset from there; the text is
// centred in a 1400 by 160 box.
Text& Label(GameObject* parent, const char* name, const std::string& content, int size, Vector2 position,
            const char* font) {
    GameObject* go = GameObject::Create(name, parent);
    Place(*go, {0.5f, 0.5f}, position, {1400.0f, 160.0f});
    Text* text = go->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->font = font;
    text->alignment = Text::TextAnchor::MiddleCenter;
    text->color = {0.23f, 0.16f, 0.12f, 1.0f};
    return *text;
}

void Build(Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.42f, 0.24f, 0.16f, 1.0f};

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();

    GameObject* panel = GameObject::Create("Panel", canvasObject);
    Place(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 560.0f});
    Image* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = SpriteCatalogue::Get("Panel");
    panelImage->type = Image::Type::Sliced;

    // The picture and the labels are children of the canvas, not of the panel, so their offsets
    // count from the canvas's middle and moving the panel would leave them behind.
    GameObject* tea = GameObject::Create("Tea", canvasObject);
    Place(*tea, {0.5f, 0.5f}, {0.0f, 120.0f}, {160.0f, 160.0f});
    tea->AddComponent<Image>()->sprite = SpriteCatalogue::Get("Tea");

    Label(canvasObject, "Title", "Brisola Kitchen", 96, {0.0f, -40.0f}, "CarterOne");
    Label(canvasObject, "Status", "The game is starting...", 44, {0.0f, -170.0f}, "");
}

}  // namespace

std::string StartingScene::Choose(const std::string& wanted) {
    if (SceneManager::SceneExists(wanted)) return wanted;
    Log::Warning("StartingScene: there is no scene \"" + wanted + "\" yet; showing the starting screen");
    // Registered before the name is returned, so the caller never gets a name that cannot be
    // launched.
    Register();
    return kName;
}

void StartingScene::Register() { SceneManager::RegisterScene(kName, Build); }

