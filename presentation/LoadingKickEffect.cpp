/*
 * Gives one kick per call and has no timing of its own; the rhythm is up to the caller.
 */
#include "presentation/LoadingKickEffect.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/ScaleKick.h"

REGISTER_COMPONENT(LoadingKickEffect);

void LoadingKickEffect::KickEffect() { ScaleKick::Kick(gameObject(), engine::Vector3(1.3f, 1.3f, 1.3f), 0.3f); }
