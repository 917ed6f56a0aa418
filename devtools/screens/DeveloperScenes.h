#pragma once
// The developer scenes the tester panel opens, and the main menu to go back to.
#include <vector>

class DeveloperScenes {
public:
    static constexpr const char* DataChecker = "DataChecker";
    static constexpr const char* EconomyCalculator = "EconomyCalculator";
    static constexpr const char* FacebookTest = "FacebookTest";

    struct Entry {
        const char* label;
        const char* scene;
    };
    static const std::vector<Entry>& Entries() {
        static const std::vector<Entry> entries{{"Level-data checker", DataChecker},
                                                {"Upgrade economy", EconomyCalculator},
                                                {"Social login test", FacebookTest},
                                                {"Main menu", "MainMenu"}};
        return entries;
    }
};
