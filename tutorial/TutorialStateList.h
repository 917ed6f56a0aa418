#pragma once
// The content of the in-level tutorial, built into the program: one step list for each taught
// level of the 21 maps ("01_04" is level 4 of map 1) and the "GARBAGE" list of the garbage
// lesson. Filled once, when first used, from the generated TutorialStateListTable.cpp; the
// step objects are shared by every run of their list.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tutorial/TutorialState.h"

class TutorialStateList {
public:
    using Steps = std::vector<std::shared_ptr<TutorialState>>;

    // The first step of the list of a map's level (1-based), linked; none for an untaught level.
    static TutorialState* GetState(int mapID, int level);
    // The first step of the list under the key, linked anew; none when there is no such list.
    static TutorialState* GetState(const std::string& listKey);

    // Every list in the order it was added.
    static const std::vector<std::pair<std::string, Steps>>& tutorialDic();
    // The list and the 1-based place of a step of the table; false for a step of no list.
    static bool Locate(const TutorialState* step, std::string& listKey, int& index);

private:
    static void AddAllLists();
    static void Add(std::string listKey, Steps steps);
    static std::vector<std::pair<std::string, Steps>>& Table();
};
