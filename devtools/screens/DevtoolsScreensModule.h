#pragma once
// Registers the component types of the developer screens (and of the libraries they use) by
// name, and joins the tester panel's events: its grants refresh the wallet header of the scene,
// and its level stars are those of the running level's map. The app and the tests call it; a
// second call does nothing.
void RegisterDevtoolsScreensModule();
