#include "GameAssetsFixture.h"
#include "engine/util/LogCapture.h"
#include <iostream>

class ScratchSmokeTest : public GameAssetsFixture {};

TEST_F(ScratchSmokeTest, LoadEachScene) {
    for (const char* scene : {"VelmoraLogo", "BrisolaLogo", "Story", "MainMenu", "MainMenu02", "Map01"}) {
        Logs().Clear();
        Load(scene);
        Frames(3);
        std::cout << "== " << scene << " active=" << ActiveScene() << "\n";
        for (const auto& e : Logs().Entries())
            if (e.level != engine::LogLevel::Info) std::cout << "   " << e.line << "\n";
    }
}
