#pragma once
// One symbol of the slot machine: its picture, id, name and draw weight.
#include <string>

#include "engine/ui/Sprite.h"

class SlotBox {
public:
    engine::Sprite imageSource;
    int imageId = 0;
    std::string imageName;
    int percentage = 0;

    const engine::Sprite& ImageSource() const { return imageSource; }
    int ImageId() const { return imageId; }
    const std::string& ImageName() const { return imageName; }
    int Percentage() const { return percentage; }
};
