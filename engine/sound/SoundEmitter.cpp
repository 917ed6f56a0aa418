/*
 * Ties a scene component to the sound engine: Post remembers the object it used, so that a later
 * Stop reaches the instances on that same object.
 */
#include "engine/sound/SoundEmitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/sound/SoundEngine.h"

namespace engine {

REGISTER_COMPONENT(SoundEmitter);

void SoundEmitter::Configure(const FieldReader& fields) { fields.Read("eventName", eventName); }

uint32_t SoundEmitter::Post(GameObject* on) {
    GameObject* target = on ? on : &gameObject();
    postedOn = target;
    return SoundEngine::Get().PostEvent(eventName, target);
}

void SoundEmitter::Stop(int transitionMs) {
    // Before the first Post, or once the remembered object is gone, the emitter's own object is
    // used.
    GameObject* target = postedOn ? postedOn.Get() : &gameObject();
    SoundEngine::Get().ExecuteActionOnEvent(eventName, SoundAction::Stop, target, transitionMs,
                                            SoundCurve::Linear);
}

}  // namespace engine
