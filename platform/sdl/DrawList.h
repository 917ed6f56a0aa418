/*
 * Keeps commands in the order they are added, to be read back in that order and cleared for reuse.
 */
#pragma once
// The draw commands of one frame, in drawing order (later ones on top).
#include <string>
#include <vector>

#include "platform/sdl/DrawCommand.h"

namespace engine {

class DrawList {
public:
    void Clear() { commands.clear(); }
    bool empty() const { return commands.empty(); }
    size_t size() const { return commands.size(); }
    const std::vector<DrawCommand>& Commands() const { return commands; }

    // The reference lets the caller set further fields, but it holds only until the next add or
    // Clear, since a growing vector moves its elements.
    DrawCommand& Add(DrawCommand command) { return commands.emplace_back(std::move(command)); }
    DrawCommand& AddImage(const std::string& sprite, ScreenRect rect, Color color) {
        // Fields not set below keep their defaults, so the image is whole, upright and unclipped.
        DrawCommand& c = commands.emplace_back();
        c.kind = DrawKind::Image;
        c.sprite = sprite;
        c.rect = rect;
        c.color = color;
        return c;
    }
    DrawCommand& AddText(const std::string& text, ScreenRect rect, float fontSize, Color color) {
        DrawCommand& c = commands.emplace_back();
        c.kind = DrawKind::Text;
        c.text = text;
        c.rect = rect;
        c.fontSize = fontSize;
        c.color = color;
        return c;
    }

private:
    std::vector<DrawCommand> commands;
};

}  // namespace engine
