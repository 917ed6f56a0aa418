#pragma once
// An image that a campaign may dress with its picture number remoteIndex.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class ChangableImage : public engine::Component {
public:
    int remoteIndex = 0;

    // Keeps the authored picture when the list has no picture of that index.
    void ChangeImage(const std::vector<engine::Sprite>* sprites);

    void Configure(const engine::FieldReader& fields) override;
};
