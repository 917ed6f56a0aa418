#pragma once
// Registers the runtime's own component types (interface, animation, sound, localization) by
// name, so that scene and template data can create them. A second call does nothing.
namespace engine {

void RegisterEngineModule();

}  // namespace engine
