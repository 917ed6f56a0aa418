/*
 * Draws the tester's banner, frame-rate label and cheat window over the game, working directly on
 * the active Cheater. The overlay calls Draw once per frame, and the widgets edit the Cheater's
 * own fields in place while buttons call its methods. Most widgets go through small wrappers that
 * also store their screen rectangle under their label. ItemRect looks these up, so its answers
 * describe the latest frame drawn.
 */
#include "devtools/screens/TesterPanelWindow.h"

#include <imgui.h>

#include <algorithm>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "devtools/FPSCounter.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/ImGuiOverlay.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"

namespace {

// Also taken off the window's height in DrawWindow, which keeps the window's first placement clear
// of the banner.
constexpr float kBannerHeight = 35.0f;
constexpr float kBannerFontSize = 30.0f;
constexpr ImU32 kBannerBackground = IM_COL32(0, 0, 0, 255);
const ImVec4 kBannerColor(1.0f, 0.92156863f, 0.015686275f, 1.0f);
constexpr float kWindowWidth = 400.0f;
constexpr float kMargin = 10.0f;

// Values outside 0 to 1 are clamped first, so a red of 1.5 is drawn as full red.
ImU32 ColorOf(const engine::Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(engine::Mathf::Clamp01(c.r), engine::Mathf::Clamp01(c.g), engine::Mathf::Clamp01(c.b), engine::Mathf::Clamp01(c.a)));
}

using Switch = bool Cheater::CheaterValues::*;
// Pairs a label with a pointer to member, so one loop can draw the switches for any record and
// tell which one changed.
struct SwitchRow {
    const char* label;
    Switch value;
};
// Every switch, in the order of the record.
constexpr SwitchRow kSwitches[] = {
    {"EnableMainTestVariables", &Cheater::CheaterValues::EnableMainTestVariables},
    {"EnableUnlockLevels", &Cheater::CheaterValues::EnableUnlockLevels},
    {"EnableExpUnlock", &Cheater::CheaterValues::EnableExpUnlock},
    {"EnableTutorial", &Cheater::CheaterValues::EnableTutorial},
    {"EnableAnalytics", &Cheater::CheaterValues::EnableAnalytics},
    {"DisableComputerHoldingPointChange", &Cheater::CheaterValues::DisableComputerHoldingPointChange},
    {"EnableFocusMask", &Cheater::CheaterValues::EnableFocusMask},
    {"NextButtonChanged", &Cheater::CheaterValues::NextButtonChanged},
    {"EnableRemovalOfUnlockedItems", &Cheater::CheaterValues::EnableRemovalOfUnlockedItems},
    {"EnableAds", &Cheater::CheaterValues::EnableAds},
    {"EnableStory", &Cheater::CheaterValues::EnableStory},
    {"EnableFPSCounter", &Cheater::CheaterValues::EnableFPSCounter},
    {"EnableConnectionText", &Cheater::CheaterValues::EnableConnectionText},
    {"EnableEarnMore", &Cheater::CheaterValues::EnableEarnMore},
    {"EnableLessCustomer", &Cheater::CheaterValues::EnableLessCustomer},
    {"EnableDailyBonusCheat", &Cheater::CheaterValues::EnableDailyBonusCheat},
    {"MakeDailyBonusCheckLocalTime", &Cheater::CheaterValues::MakeDailyBonusCheckLocalTime},
};

}  // namespace

std::shared_ptr<ImGuiOverlay> TesterPanelWindow::MakeOverlay() {
    auto window = std::make_shared<TesterPanelWindow>();
    // The callback's copy of the pointer keeps the window alive as long as the overlay holds its
    // contents.
    return std::make_shared<ImGuiOverlay>([window](ImGuiOverlay& overlay) { window->Draw(overlay); });
}

engine::Rect TesterPanelWindow::BannerBox(int w, int h) {
    // Covers the right half of the bottom edge. Subtracting w / 2 keeps an odd width flush right:
    // at 1281 the box starts at 641 and is 640 wide.
    return {float(w - w / 2), float(h) - kBannerHeight, float(w / 2), kBannerHeight};
}

engine::Rect TesterPanelWindow::FPSLabelBox(int w, int h) { return {10.0f, 10.0f, float(w / 20), float(h / 10)}; }

// The key is the full label, including any part after "##". Null means the item was not drawn in
// the last frame; other results point into the map and last until the next Draw clears it.
const engine::Rect* TesterPanelWindow::ItemRect(const std::string& label) const {
    auto it = items.find(label);
    return it == items.end() ? nullptr : &it->second;
}

void TesterPanelWindow::Draw(ImGuiOverlay& overlay) {
    // Cleared before the early return too, so no rectangles linger once the panel is gone.
    items.clear();
    Cheater* panel = Cheater::IsActive ? Cheater::Instance.Get() : nullptr;
    if (!panel) return;
    if (panel->onGUIEnabled) DrawBanner(overlay);
    // The label needs a running counter, while the window's frame-rate line also shows for a
    // disabled one.
    if (const FPSCounter* counter = panel->GetComponent<FPSCounter>(); counter && counter->isActiveAndEnabled())
        DrawFPSLabel(overlay, *counter);
    DrawWindow(overlay, *panel);
}

// ---------------------------------------------------------------------------------------------
// Banner and frame-rate label

void TesterPanelWindow::DrawBanner(const ImGuiOverlay& overlay) const {
    const engine::Rect box = BannerBox(overlay.Width(), overlay.Height());
    // The foreground list is painted after all windows, so the banner stays on top of them.
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const ImVec2 min(box.x, box.y), max(box.x + box.width, box.y + box.height);
    draw.AddRectFilled(min, max, kBannerBackground);
    ImFont* font = overlay.BoldFont();
    const ImVec2 size = font->CalcTextSizeA(kBannerFontSize, box.width, 0.0f, BannerText);
    // Centres the measured text: 200 wide in a 640 box, it starts 220 from the left edge.
    const ImVec2 at(box.x + (box.width - size.x) / 2.0f, box.y + (box.height - size.y) / 2.0f);
    draw.AddText(font, kBannerFontSize, at, ImGui::ColorConvertFloat4ToU32(kBannerColor), BannerText);
}

void TesterPanelWindow::DrawFPSLabel(const ImGuiOverlay& overlay, const FPSCounter& counter) const {
    const engine::Rect box = FPSLabelBox(overlay.Width(), overlay.Height());
    const std::string text = counter.Text();
    // The text height follows the screen width: 1280 gives 64 pixels, scaled from the bold face.
    ImGui::GetForegroundDrawList()->AddText(overlay.BoldFont(), float(overlay.Width() / 20), ImVec2(box.x, box.y),
                                            ColorOf(counter.textColor), text.c_str());
}

// ---------------------------------------------------------------------------------------------
// The window

void TesterPanelWindow::Remember(const std::string& label) {
    // ImGui reports the item submitted last, so this must directly follow the widget. A label used
    // twice in a frame keeps the later rectangle.
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    items[label] = engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool TesterPanelWindow::Button(const std::string& label) {
    const bool clicked = ImGui::Button(label.c_str());
    Remember(label);
    return clicked;
}

// Returns whether the section is open. A closed section draws no items, so ItemRect finds just its
// header.
bool TesterPanelWindow::Header(const char* label, bool open) {
    const bool shown = ImGui::CollapsingHeader(label, open ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    Remember(label);
    return shown;
}

bool TesterPanelWindow::Number(const char* label, int* value, int step) {
    // The last argument is the step used with Ctrl held: 1000 where the plain step is 100.
    const bool changed = ImGui::InputInt(label, value, step, step * 10);
    Remember(label);
    return changed;
}

bool TesterPanelWindow::Checkbox(const char* label, bool* value) {
    const bool changed = ImGui::Checkbox(label, value);
    Remember(label);
    return changed;
}

void TesterPanelWindow::DrawWindow(ImGuiOverlay& overlay, Cheater& panel) {
    // At a height of 720 this leaves 720 - 35 - 30 = 655; very low screens still get 100.
    const float height = std::max(float(overlay.Height()) - kBannerHeight - 3.0f * kMargin, 100.0f);
    // Applies just the first time the window appears, so the user can move and resize it
    // afterwards. As the overlay writes no settings file, the next run starts from here again.
    ImGui::SetNextWindowPos(ImVec2(float(overlay.Width()) - kWindowWidth - kMargin, kMargin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(kWindowWidth, height), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Tester panel")) {
        ImGui::Text("Coins %d   Diamonds %d   Tickets %d", SaveManager::GetCoinCount(), SaveManager::GetDiamondCount(),
                    SaveManager::GetTicketCount());
        ImGui::Text("Experience level %d", SaveManager::GetExperienceLevel());
        if (const FPSCounter* counter = panel.GetComponent<FPSCounter>())
            ImGui::Text("Frame rate %s", counter->Text().c_str());
        DrawWallet(panel);
        DrawDeveloperScreens();
        DrawSwitches(panel);
        DrawLevelStars(panel);
        DrawCloudRecord(panel);
    }
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
}

void TesterPanelWindow::DrawWallet(Cheater& panel) {
    // Returning before PushItemWidth keeps the push and pop balanced when the section is closed.
    if (!Header("Wallet", true)) return;
    ImGui::PushItemWidth(140.0f);
    // The "##" hides the label but still gives the field its own id. Typing changes panel.coin
    // alone; the wallet is touched by the button beside it.
    Number("##coin", &panel.coin, 100);
    ImGui::SameLine();
    if (Button("Add coins")) panel.AddCoin();
    Number("##diamond", &panel.diamond, 1);
    ImGui::SameLine();
    if (Button("Add diamonds")) panel.AddDiamond();
    Number("##exp", &panel.exp, 1);
    ImGui::SameLine();
    if (Button("Set experience level")) panel.AddExp();
    ImGui::PopItemWidth();
}

void TesterPanelWindow::DrawDeveloperScreens() {
    if (!Header("Developer screens", true)) return;
    for (const DeveloperScenes::Entry& entry : DeveloperScenes::Entries()) {
        if (!Button(entry.label)) continue;
        engine::Log::Info(std::string("Cheater: opening ") + entry.scene);
        engine::SceneManager::LoadScene(entry.scene);
    }
}

// Editing a switch runs the value-change operation that goes with it.
void TesterPanelWindow::DrawSwitches(Cheater& panel) {
    if (!Header("Switches")) return;
    Cheater::CheaterValues& values = panel.CheaterOptions;
    for (const SwitchRow& row : kSwitches) {
        // True just in the frame of the click, with the new value already stored, so the
        // operations below see the changed switch.
        if (!Checkbox(row.label, &(values.*row.value))) continue;
        // Comparing member pointers finds the switches that have an operation; the others merely
        // change their value.
        if (row.value == &Cheater::CheaterValues::EnableMainTestVariables) values.OnEnableMainTestAttributes();
        else if (row.value == &Cheater::CheaterValues::EnableEarnMore) values.OnEnableEarnMore();
        else if (row.value == &Cheater::CheaterValues::EnableDailyBonusCheat) values.OnEnableDailyBonusCheat();
    }
    ImGui::PushItemWidth(140.0f);
    Number("EarnDailyBonusInMinutes", &values.EarnDailyBonusInMinutes, 1);
    ImGui::PopItemWidth();
}

void TesterPanelWindow::DrawLevelStars(Cheater& panel) {
    if (!Header("Level stars")) return;
    if (Button("Load level stars")) panel.GetLevelInfo();
    // Tested after the button, so stars loaded by this click can show in the same frame. Until
    // then there is nothing to save and that button is left out.
    if (!panel.levelInfo) {
        ImGui::TextDisabled("Load the stars of the running level's map.");
        return;
    }
    ImGui::SameLine();
    if (Button("Save level stars")) panel.SaveLevelInfo();
    // A reference, so the sliders change the loaded record itself; it is handed on when the save
    // button is pressed.
    std::vector<int>& stars = panel.levelInfo->LevelStars;
    ImGui::PushItemWidth(60.0f);
    for (size_t i = 0; i < stars.size(); ++i) {
        // Puts four sliders on a row: indices 0, 4 and 8 start a new line.
        if (i % 4 != 0) ImGui::SameLine();
        // Shows "01" for index 0, with the hidden suffix as part of the id. These sliders are not
        // remembered, so ItemRect does not find them.
        const std::string label = engine::Format("{0:D2}##stars", int(i) + 1);
        ImGui::SliderInt(label.c_str(), &stars[i], 0, 3);
    }
    ImGui::PopItemWidth();
}

void TesterPanelWindow::DrawCloudRecord(Cheater& panel) {
    if (!Header("Cloud record")) return;
    if (panel.HasNotAuthenticated) ImGui::TextDisabled("Nobody is signed in: there is no cloud record.");
    // Greys out both buttons and blocks their clicks while nobody is signed in. They are still
    // drawn and remembered, and EndDisabled must follow whatever the flag was.
    ImGui::BeginDisabled(panel.HasNotAuthenticated);
    if (Button("Upload progress")) panel.OnUploadClick();
    ImGui::SameLine();
    if (Button("Delete cloud record")) panel.OnRemoveClick();
    ImGui::EndDisabled();
}
