/*
 * Passes a left click on to the owning dropdown: a negative index closes the list, others choose.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Dropdown* d = owner.Get();
    if (!d) return;
    if (index < 0) d->Hide();
    else d->Choose(index);
}

}  // namespace engine
