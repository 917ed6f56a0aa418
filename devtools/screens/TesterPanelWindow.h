#pragma once
// The tester panel as drawn over the game in the window: its blinking banner, the frame-rate
// label, and a window with the panel's buttons (currencies, experience, level stars, the cloud
// record), its switches and the way to the developer screens. Without an enabled panel it
// draws nothing.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Rect.h"

class Cheater;
class FPSCounter;
class ImGuiOverlay;

class TesterPanelWindow {
public:
    static constexpr const char* BannerText = "Cheater is ACTIVE!!!";

    // An overlay that draws a panel window in every frame.
    static std::shared_ptr<ImGuiOverlay> MakeOverlay();

    // One pass of the immediate-mode drawing.
    void Draw(ImGuiOverlay& overlay);

    // Where the last pass drew the button, check box, number field or section heading of that label, in window pixels (y down);
    // none when it was not drawn. Tests and bots press them there.
    const engine::Rect* ItemRect(const std::string& label) const;

    // The banner's box and the frame-rate label's place for a screen of this size.
    static engine::Rect BannerBox(int screenWidth, int screenHeight);
    static engine::Rect FPSLabelBox(int screenWidth, int screenHeight);

private:
    void DrawBanner(const ImGuiOverlay& overlay) const;
    void DrawFPSLabel(const ImGuiOverlay& overlay, const FPSCounter& counter) const;
    void DrawWindow(ImGuiOverlay& overlay, Cheater& panel);
    void DrawWallet(Cheater& panel);
    void DrawSwitches(Cheater& panel);
    void DrawLevelStars(Cheater& panel);
    void DrawCloudRecord(Cheater& panel);
    void DrawDeveloperScreens();
    bool Button(const std::string& label);
    bool Checkbox(const char* label, bool* value);
    bool Number(const char* label, int* value, int step);
    // A section of the window; open: shown open at first.
    bool Header(const char* label, bool open = false);
    void Remember(const std::string& label);

    std::map<std::string, engine::Rect> items;
};
