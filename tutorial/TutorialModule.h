#pragma once
// Registers the component types of the in-level tutorial (and of the libraries it uses) by name, so
// that scene and template data can create them. The app and the tests call it; a second call
// does nothing.
void RegisterTutorialModule();
