#pragma once
// A choice among options: value is the chosen index (clamped to the options); setting it to
// another index raises onValueChanged and shows that option in captionText / captionImage.
// A click opens a list of the options over the canvas (with a blocker behind it that closes
// it); a click on an option chooses it and closes the list.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    std::vector<OptionData> options;
    InterfaceEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 40.0f;
    int itemFontSize = 24;
    Color itemColor = Color::white();
    Color itemTextColor{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};

    int value() const { return current; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& list);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return bool(list); }
    // The list's objects while it is open (tests and bots tap them).
    GameObject* ListObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DropdownItem;
    void Set(int v, bool notify);
    void Choose(int index);

    int current = 0;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
};

}  // namespace engine
