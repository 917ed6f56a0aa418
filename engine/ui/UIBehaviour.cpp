#include "engine/ui/UIBehaviour.h"

#include "engine/scene/FieldReader.h"

namespace engine {

UIBehaviour::UIBehaviour(unsigned k) : kinds(k) { ++epochCounter; }
UIBehaviour::~UIBehaviour() { ++epochCounter; }

void UIBehaviour::Configure(const FieldReader& fields) {
    bool on = enabled();
    if (fields.Read("enabled", on)) SetEnabled(on);
}

}  // namespace engine
