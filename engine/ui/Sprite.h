#pragma once
// A named picture of the sprite catalogue: its name and its size in pixels. An empty name
// is no picture.
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;

    Sprite() = default;
    explicit Sprite(std::string name, int width = 0, int height = 0)
        : name(std::move(name)), width(width), height(height) {}

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite& o) const { return name == o.name; }
};

}  // namespace engine
