#pragma once
// The draggable part of a plate; its plate station hooks the item's callbacks.
#include "kitchen/DragAndDropItem.h"

class PlateItem : public DragAndDropItem {};
