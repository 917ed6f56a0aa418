/*
 * Registers the marker component by name, so data can create it.
 */
#include "tutorial/TutorializedUIObject.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TutorializedUIObject);
