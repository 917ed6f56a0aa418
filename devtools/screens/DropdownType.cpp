/*
 * Awake fills the list before Start picks its first entry, so the choice falls on the new options.
 */
#include "devtools/screens/DropdownType.h"

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Dropdown.h"
#include "engine/util/Format.h"

REGISTER_COMPONENT(DropdownType);

void DropdownType::Configure(const engine::FieldReader& fields) {
    fields.Read("dropdownCount", dropdownCount);
    fields.Read("dropdownName", dropdownName);
}

void DropdownType::Awake() {
    dropdown = GetComponent<engine::Dropdown>();
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<std::string> options;
    // With dropdownName "Map" and a count of 2 the options are Map01 and Map02; a count of 0 adds
    // none.
    for (int i = 1; i <= dropdownCount; ++i) options.push_back(engine::Format("{0}{1:D2}", dropdownName, i));
    dropdown->AddOptions(options);
}

void DropdownType::Start() {
    if (dropdown) dropdown->SetValue(0);
}
