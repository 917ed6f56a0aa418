#pragma once
// A prepared item that stays unseen on its station until it is cooked.
#include "kitchen/PreparedItem.h"

class InvisiblePreparedItem : public PreparedItem {
public:
    void OnEnable() override;
    void SetItemAsPrepared() override;
};
