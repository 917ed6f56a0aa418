#pragma once
// Runs the built game as a player starts it, in a folder of its own: the player's data, state
// and settings folders point into a fresh temporary folder, no display unless a test gives one,
// no assets folder from the environment.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "support/TempFolder.h"
#include "support/ExternalProgram.h"

class GameProcessFixture : public ::testing::Test {
protected:
    ExternalProgram::Options Quiet() const {
        ExternalProgram::Options options;
        options.environment["XDG_DATA_HOME"] = home.Path("data");
        options.environment["XDG_STATE_HOME"] = home.Path("state");
        options.environment["XDG_CONFIG_HOME"] = home.Path("config");
        options.environment["BRISOLA_ASSETS"] = std::nullopt;
        options.environment["DISPLAY"] = std::nullopt;
        options.environment["WAYLAND_DISPLAY"] = std::nullopt;
        options.environment["SDL_VIDEODRIVER"] = std::nullopt;
        options.environment["SDL_AUDIODRIVER"] = "dummy";
        options.workingFolder = home.Path();
        return options;
    }
    ExternalProgram::Result Game(const std::vector<std::string>& arguments,
                                 const std::string& executable = GAME_EXECUTABLE) {
        return Game(arguments, Quiet(), executable);
    }
    static ExternalProgram::Result Game(const std::vector<std::string>& arguments,
                                        const ExternalProgram::Options& options,
                                        const std::string& executable = GAME_EXECUTABLE) {
        std::vector<std::string> argv{executable};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return ExternalProgram::Run(argv, options);
    }
    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // The whole text of a file the game wrote (empty when there is none).
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Lines(const std::string& text) {
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines;
    }

    engine::testing::TempFolder home{"game_process"};
};
