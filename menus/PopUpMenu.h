#pragma once
// A screen that opens over the current one. Whether a screen is a pop-up is decided by this
// component on its object, never by its name.
#include "menus/MenuScreen.h"

class PopUpMenu : public MenuScreen {};
