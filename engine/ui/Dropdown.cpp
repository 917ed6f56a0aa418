/*
 * Keeps the chosen index and its caption in step, and builds and tears down the pop-up list of
 * options. A left click reaches Show, which creates a blocker and a panel of rows under the root
 * canvas; each row and the blocker carry a DropdownItem that calls back into Choose or Hide.
 * Choose goes through Set, which clamps, refreshes the caption and raises onValueChanged. The list
 * reference doubles as the open flag, so Hide must reset it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(Dropdown);

// Clamps v to the options, so with 3 options 7 selects index 2 and -1 selects 0. An empty list or
// an unchanged result does nothing, not even a notification.
void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    int next = std::clamp(v, 0, int(options.size()) - 1);
    if (next == current) return;
    current = next;
    // Done before the event, so listeners already see the new caption.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(current);
}

// With no option to show, the text is emptied; the image is disabled whenever there is no sprite
// for it.
void Dropdown::RefreshShownValue() {
    const OptionData* shown = current >= 0 && current < int(options.size()) ? &options[size_t(current)] : nullptr;
    if (Text* t = captionText.Get()) t->text = shown ? shown->text : std::string();
    if (Image* i = captionImage.Get()) {
        i->sprite = shown ? shown->image : Sprite();
        i->SetEnabled(bool(i->sprite));
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, Sprite()});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Goes back to index 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    current = 0;
    RefreshShownValue();
}

// Choosing the option already selected raises no event, as Set returns early, but still closes the
// list.
void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActive() || !IsInteractable() || options.empty()) return;
    Canvas* own = nullptr;
    for (GameObject* at = &gameObject(); at && !own; at = at->parent())
        if (Canvas* c = Canvas::On(*at); c && c->enabled()) own = c;
    if (!own) {
        Log::Error("Dropdown: '" + gameObject().name + "' is not under a canvas; the list cannot open");
        return;
    }
    GameObject& root = own->rootCanvas()->gameObject();
    RectTransform& rootRect = RectTransform::Ensure(root);
    rootRect.Refresh();

    GameObject* back = GameObject::Create("Blocker", &root);
    RectTransform* backRect = back->AddComponent<RectTransform>();
    backRect->anchorMin = Vector2::zero();
    backRect->anchorMax = Vector2::one();
    backRect->sizeDelta = Vector2::zero();
    backRect->SetAnchoredPosition(Vector2::zero());
    back->AddComponent<RaycastBlocker>();
    DropdownItem* closer = back->AddComponent<DropdownItem>();
    closer->owner = Ref<Dropdown>(this);
    // A negative index makes the item close the list instead of choosing.
    closer->index = -1;
    blocker = Ref<GameObject>(back);

    // The list hangs below the dropdown, as wide as it.
    std::array<Vector3, 4> corners = RectTransform::Ensure(gameObject()).GetWorldCorners();
    // World corners are brought into the root canvas's space, as the panel is its child. Edges at
    // x 100 and 300 give a width of 200, and 3 options of height 40 a panel 120 high.
    Vector3 bottomLeft = root.transform().InverseTransformPoint(corners[0]);
    Vector3 bottomRight = root.transform().InverseTransformPoint(corners[3]);
    float width = bottomRight.x - bottomLeft.x;
    float height = itemHeight * float(options.size());
    Rect canvasRect = rootRect.rect();

    GameObject* panel = GameObject::Create("Dropdown List", &root);
    RectTransform* panelRect = panel->AddComponent<RectTransform>();
    // The pivot at the top centre lets the panel grow downwards from the dropdown's bottom edge.
    panelRect->pivot = {0.5f, 1.0f};
    panelRect->sizeDelta = {width, height};
    panelRect->SetAnchoredPosition({(bottomLeft.x + bottomRight.x) * 0.5f - canvasRect.center().x,
                                    bottomLeft.y - canvasRect.center().y});
    panel->AddComponent<Image>()->color = itemColor;
    list = Ref<GameObject>(panel);

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, panel);
        RectTransform* r = item->AddComponent<RectTransform>();
        // Each row spans the panel's width and hangs from its top edge; at height 40, row 2 sits
        // at y -80.
        r->anchorMin = {0.0f, 1.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->pivot = {0.5f, 1.0f};
        r->sizeDelta = {0.0f, itemHeight};
        r->SetAnchoredPosition({0.0f, -itemHeight * float(i)});
        Image* background = item->AddComponent<Image>();
        background->color = int(i) == current ? Color(0.85f, 0.85f, 0.85f, 1.0f) : itemColor;
        DropdownItem* chooser = item->AddComponent<DropdownItem>();
        chooser->owner = Ref<Dropdown>(this);
        chooser->index = int(i);

        GameObject* label = GameObject::Create("Item Label", item);
        RectTransform* lr = label->AddComponent<RectTransform>();
        lr->anchorMin = Vector2::zero();
        lr->anchorMax = Vector2::one();
        lr->sizeDelta = {-20.0f, 0.0f};
        lr->SetAnchoredPosition(Vector2::zero());
        Text* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = Text::TextAnchor::MiddleLeft;
        // Leaves the row's background to take the pointer hits.
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    // Each object is deactivated before Destroy, so it is out of use at once; resetting the
    // references makes IsExpanded false. Does nothing when no list is open.
    for (Ref<GameObject>* part : {&list, &blocker}) {
        if (GameObject* go = part->Get()) {
            go->SetActive(false);
            Destroy(go);
        }
        part->Reset();
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Show();
}

void Dropdown::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    if (f.Has("options")) {
        const Json& raw = f.Raw()["options"];
        if (raw.is_array()) {
            options.clear();
            // Strings give text alone, objects may add an image, and entries of another kind are
            // skipped.
            for (const Json& o : raw) {
                if (o.is_string()) {
                    options.push_back({o.get<std::string>(), Sprite()});
                } else if (o.is_object()) {
                    OptionData d;
                    if (o.contains("text") && o["text"].is_string()) d.text = o["text"].get<std::string>();
                    if (o.contains("image") && o["image"].is_string()) d.image = SpriteCatalogue::Get(o["image"].get<std::string>());
                    options.push_back(d);
                }
            }
        } else {
            Log::Error("Dropdown: " + f.Source() + ": field 'options' should be a list");
        }
    }
    if (f.Has("captionText")) captionText = f.ReadComponent<Text>("captionText");
    if (f.Has("captionImage")) captionImage = f.ReadComponent<Image>("captionImage");
    f.Read("itemHeight", itemHeight);
    f.Read("itemFontSize", itemFontSize);
    f.Read("itemColor", itemColor);
    f.Read("itemTextColor", itemTextColor);
    int v = current;
    // Read after the options so that it is clamped to the new list. It is set directly, so no
    // event is raised; OnEnable shows it in the caption.
    if (f.Read("value", v)) current = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list lives under the root canvas, not under this object, so it has to be closed here
    // explicitly.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
