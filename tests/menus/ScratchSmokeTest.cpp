/*
 * Prints diagnostics and asserts nothing itself: one test loads six scenes in turn and lists the
 * log entries that are not plain information, the other loads a level and traces the level list's
 * scroll bar and content over twelve frames. Whoever runs them judges the output.
 */
#include "GameAssetsFixture.h"
#include "engine/util/LogCapture.h"
#include <iostream>

class ScratchSmokeTest : public GameAssetsFixture {};

TEST_F(ScratchSmokeTest, LoadEachScene) {
    for (const char* scene : {"VelmoraLogo", "BrisolaLogo", "Story", "MainMenu", "MainMenu02", "Map01"}) {
        // Cleared before the load, so the entries printed below belong to this scene, those of its
        // loading included.
        Logs().Clear();
        Load(scene);
        Frames(3);
        std::cout << "== " << scene << " active=" << ActiveScene() << "\n";
        for (const auto& e : Logs().Entries())
            if (e.level != engine::LogLevel::Info) std::cout << "   " << e.line << "\n";
    }
}
#include "LevelSceneFixture.h"
#include "menus/LevelMenu.h"
#include "menus/ScrollRectController.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
class ScratchScroll : public LevelSceneFixture {};
TEST_F(ScratchScroll, Debug) {
    LoadLevel();
    auto* list = Find("Level/MenuCanvas/MainMenu(LevelMenu)")->GetComponent<LevelMenu>();
    auto* c = list->scrollRectController.Get();
    for (int i = 0; i < 12; ++i) {
        auto* sr = c->scrollRect.Get();
        // Printed ahead of the step, so row 0 is the state LoadLevel left.
        std::cout << i << " bar=" << c->scrollBar->value() << " norm=" << sr->verticalNormalizedPosition()
                  << " contentY=" << c->contentPanel->anchoredPosition().y << " h=" << c->contentPanel->sizeDelta.y << "\n";
        Frame();
    }
}
