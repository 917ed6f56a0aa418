#pragma once
// A small scene shown when the first scene of the game is not there yet: it says that the
// game is starting.
#include <string>

class StartingScene {
public:
    static constexpr const char* kName = "Starting";

    // The first scene to launch: wanted when it exists, else this scene (registered here).
    static std::string Choose(const std::string& wanted);
    static void Register();
};

