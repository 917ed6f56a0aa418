#pragma once
// One option of an open dropdown list, or (index -1) the blocker behind the list: a click
// chooses the option, or closes the list.
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Dropdown;

class DropdownItem final : public UIBehaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = -1;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
