/*
 * Keeps the step lists in one table, filled on first use, and hands out the first step of a list
 * after linking its steps. Links live in the shared steps themselves, so taking a list resets
 * those of its earlier run.
 */
#include "tutorial/TutorialStateList.h"

#include "engine/util/Format.h"

std::vector<std::pair<std::string, TutorialStateList::Steps>>& TutorialStateList::Table() {
    static std::vector<std::pair<std::string, Steps>> table;
    return table;
}

const std::vector<std::pair<std::string, TutorialStateList::Steps>>& TutorialStateList::tutorialDic() {
    // The static's initializer runs once; AddAllLists must not call tutorialDic, which would
    // re-enter it.
    static const bool filled = [] {
        AddAllLists();
        return true;
    }();
    (void)filled;
    return Table();
}

void TutorialStateList::Add(std::string listKey, Steps steps) { Table().emplace_back(std::move(listKey), std::move(steps)); }

TutorialState* TutorialStateList::GetState(int mapID, int level) {
    // Map 1, level 4 gives "01_04".
    return GetState(engine::Format("{0:D2}_{1:D2}", mapID, level));
}

TutorialState* TutorialStateList::GetState(const std::string& listKey) {
    for (const auto& [key, steps] : tutorialDic()) {
        // Skipping empty lists keeps front() valid below.
        if (key != listKey || steps.empty()) continue;
        for (size_t i = 0; i < steps.size(); ++i) {
            // The ends get null, which stops walks along the chain.
            steps[i]->PreviousState = i > 0 ? steps[i - 1].get() : nullptr;
            steps[i]->NextState = i + 1 < steps.size() ? steps[i + 1].get() : nullptr;
        }
        return steps.front().get();
    }
    return nullptr;
}

bool TutorialStateList::Locate(const TutorialState* step, std::string& listKey, int& index) {
    for (const auto& [key, steps] : tutorialDic())
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].get() == step) {
                listKey = key;
                index = static_cast<int>(i) + 1;
                return true;
            }
    return false;
}
