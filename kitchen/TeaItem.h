#pragma once
// Tea: a prepared item that tells its tea pot once more at the start and end of preparation.
#include "kitchen/PreparedItem.h"

class TeaItem : public PreparedItem {
public:
    void BeforePreparationJobs() override;
    void SetItemAsPrepared() override;
};
