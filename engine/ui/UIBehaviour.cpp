#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/FieldReader.h"

namespace engine {

namespace {

struct TypeSlot {
    const std::type_info* type = nullptr;
    bool isUi = false;
};

// A small open-addressed table keyed by the type_info's address (main thread only).
struct TypeTable {
    std::vector<TypeSlot> slots = std::vector<TypeSlot>(256);
    size_t used = 0;

    static size_t Hash(const std::type_info* t) {
        auto v = reinterpret_cast<std::uintptr_t>(t);
        return size_t((v >> 4) ^ (v >> 12));
    }
    TypeSlot* Find(const std::type_info* t) {
        size_t mask = slots.size() - 1;
        for (size_t i = Hash(t) & mask;; i = (i + 1) & mask) {
            if (slots[i].type == t || slots[i].type == nullptr) return &slots[i];
        }
    }
    void Grow() {
        std::vector<TypeSlot> old;
        old.swap(slots);
        slots.assign(old.size() * 2, TypeSlot{});
        for (const TypeSlot& s : old)
            if (s.type) *Find(s.type) = s;
    }
};

TypeTable& Types() {
    static TypeTable table;
    return table;
}

}  // namespace

UIBehaviour::UIBehaviour(unsigned k) : kinds(k) { ++epochCounter; }
UIBehaviour::~UIBehaviour() { ++epochCounter; }

UIBehaviour* UIBehaviour::CastSlow(Component* component, const std::type_info* t) {
    TypeTable& table = Types();
    TypeSlot* slot = table.Find(t);
    if (!slot->type) {
        if (table.used * 2 >= table.slots.size()) {
            table.Grow();
            slot = table.Find(t);
        }
        slot->type = t;
        slot->isUi = dynamic_cast<UIBehaviour*>(component) != nullptr;
        ++table.used;
    }
    lastType = t;
    lastIsUi = slot->isUi;
    // UIBehaviour's only base is Component, so the two share an address in every object.
    return slot->isUi ? static_cast<UIBehaviour*>(component) : nullptr;
}

void UIBehaviour::Configure(const FieldReader& fields) {
    bool on = enabled();
    if (fields.Read("enabled", on)) SetEnabled(on);
}

}  // namespace engine
