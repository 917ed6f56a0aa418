#pragma once
// Dear ImGui as an immediate-mode layer over the game: the window's input goes into ImGui's
// input, and each frame the contents are drawn between NewFrame and Render and handed to the
// platform as triangles. Its context is its own; no settings file is written.
//   auto overlay = std::make_shared<ImGuiOverlay>([](ImGuiOverlay& o) { ImGui::Text("Hello"); });
//   platform.SetOverlay(overlay);
// Input reaches ImGui at the start of its next frame, so a press and release within one frame
// still counts as a click.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ImmediateOverlay.h"

struct ImFont;
struct ImGuiContext;
struct ImDrawData;

class ImGuiOverlay : public engine::ImmediateOverlay {
public:
    using Contents = std::function<void(ImGuiOverlay&)>;
    // The size the bold face is made at; larger texts are scaled from it.
    static constexpr float BoldPixels = 48.0f;
    static constexpr float RegularPixels = 18.0f;

    explicit ImGuiOverlay(Contents contents);
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    void UseFonts(const std::string& regularFile, const std::string& boldFile) override;
    bool PointerMoved(float x, float y) override;
    bool PointerButton(int button, bool down) override;
    bool Wheel(float dx, float dy) override;
    bool Key(engine::KeyCode key, bool down, Modifiers modifiers) override;
    bool TextInput(const std::string& utf8) override;
    bool WantsTextInput() const override;

    void Build(int width, int height, float dt) override;
    const Frame& LastFrame() const override { return frame; }
    std::vector<Texture> Textures() const override;

    // The faces of the frame being built (ImGui's own when no file was given).
    ImFont* RegularFont() const { return regular; }
    ImFont* BoldFont() const { return bold; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Select() const;
    void MakeFonts();
    void Convert(const ImDrawData& data);

    Contents contents;
    ImGuiContext* context = nullptr;
    std::string regularFile;
    std::string boldFile;
    bool fontsMade = false;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    std::vector<uint8_t> atlas;
    int atlasWidth = 0;
    int atlasHeight = 0;
    int atlasVersion = 0;
    bool held[3] = {false, false, false};
    bool pressed[3] = {false, false, false};
    int width = 0;
    int height = 0;
    std::string clipboard;
    Frame frame;
};
