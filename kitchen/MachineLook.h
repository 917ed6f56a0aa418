#pragma once
// A machine shows its lock through its direct children whose names contain "Lock", and its
// unlocked look through the others.
#include <string>

#include "engine/core/GameObject.h"

class MachineLook {
public:
    static void Show(engine::GameObject& machine, bool locked) {
        for (int i = 0; i < machine.childCount(); ++i) {
            engine::GameObject* child = machine.GetChild(i);
            const bool lockLook = child->name.find("Lock") != std::string::npos;
            child->SetActive(lockLook == locked);
        }
    }
};
