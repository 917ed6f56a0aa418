#pragma once
// A button: a click (press and release on it, without a drag) raises onClick while the button
// is interactable. Scene data author listeners as
//   "onClick": [{"target": "Path/To/Object", "component": "TypeName", "method": "Name", "arg": "..."}]
// (see ActionRegistry); RemoveAllListeners keeps those.
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    InterfaceEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void Configure(const FieldReader& fields) override;
};

}  // namespace engine
