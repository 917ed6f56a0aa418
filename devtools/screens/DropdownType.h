#pragma once
// Fills the list control on its own object with dropdownCount numbered options
// ("{0}{1:D2}" of dropdownName and 1, 2, ...) when it wakes, and chooses the first when it starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
}

class DropdownType : public engine::Component {
public:
    int dropdownCount = 0;
    std::string dropdownName;
    engine::Ref<engine::Dropdown> dropdown;

    engine::Dropdown* Dropdown() const { return dropdown.Get(); }

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
};
