#pragma once
// Registers the component types of the account screens (and of the libraries they use) by name,
// so that scene and template data can create them, and lets the desktop sign-in dialog answer the
// desktop providers' requests for a profile. The app and the tests call it; a second call does
// nothing.
void RegisterAccountsScreensModule();
