#pragma once
// A placed sound emitter: a component configured with one event, which it posts on a given
// object and stops there with a transition in milliseconds.
//   {"type": "SoundEmitter", "eventName": "Meat_Cook"}
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SoundEmitter : public Component {
public:
    std::string eventName;

    void Configure(const FieldReader& fields) override;

    // Posts the event on the object (none: on the emitter's own object).
    uint32_t Post(GameObject* on = nullptr);
    // Stops the event on the object it was last posted on.
    void Stop(int transitionMs = 0);

private:
    Ref<GameObject> postedOn;
};

}  // namespace engine
