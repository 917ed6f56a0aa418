/*
 * Prints one map's level figures as a text table, followed by the data errors found in its levels.
 * Print creates a temporary object with a DataChecker, moves it from level to level and lets Row
 * format what it works out. Log output is captured for the whole run, so errors raised while
 * loading or checking are listed after the table. ParseMap turns a command-line word into the map
 * number that Print takes.
 */
#include "devtools/screens/LevelDataTable.h"

#include <cctype>
#include <ostream>
#include <vector>

#include "data/CommonDataManager.h"
#include "data/LevelInfo.h"
#include "devtools/screens/DataChecker.h"
#include "devtools/screens/MapTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/LogCapture.h"

namespace {

// Two heading lines over the columns of Row.
const char* const kHeading =
    "                                   |      all the orders     | less the missed share   |    a new goal\n"
    "Level Customers  Goal 2-star 3-star |   Worst Average    Best |   Worst Average    Best | above 3rd star below\n";

// The widths must match the columns of kHeading. The last two numbers are read from the checker
// instead of f, so the row has to be made while the checker is still on this level.
std::string Row(int level, const LevelInfo& info, const DataChecker& checker, const DataChecker::PriceFigures& f) {
    using F = DataChecker::PriceFigures;
    const int* v = f.values;
    std::string row = engine::Format("{0,5} {1,9} {2,5} {3,6} {4,6} | {5,7} {6,7} {7,7} | {8,7} {9,7} {10,7} | {11,5} {12,14}",
                                     level, int(info.CustomerDatas.size()), v[F::Goal], v[F::SecondStar], v[F::ThirdStar],
                                     v[F::Worst], v[F::Average], v[F::Best], v[F::WorstLessMissed],
                                     v[F::AverageLessMissed], v[F::BestLessMissed], checker.totalPriceWorstBorder,
                                     checker.totalPriceBestBorder);
    if (f.threeStarsOutOfReach) row += "   3 stars out of reach";
    return row;
}

}  // namespace

int LevelDataTable::ParseMap(const std::string& text) {
    size_t at = 0;
    // The cast is needed because tolower is undefined for negative char values.
    if (text.size() >= 3 && std::tolower(static_cast<unsigned char>(text[0])) == 'm' &&
        std::tolower(static_cast<unsigned char>(text[1])) == 'a' && std::tolower(static_cast<unsigned char>(text[2])) == 'p')
        at = 3;
    // One or two digits must follow the optional prefix: "Map07" gives 7, while "map" and "007"
    // give 0.
    if (at == text.size() || text.size() - at > 2) return 0;
    int number = 0;
    for (size_t i = at; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        number = number * 10 + (text[i] - '0');
    }
    // Zero and numbers past the last map end as 0, the same answer as for malformed text.
    return number >= 1 && number <= CommonDataManager::TOTAL_MAP_COUNT ? number : 0;
}

int LevelDataTable::Print(int mapID, std::ostream& out, int upgradeLevel) {
    // Tested before anything is created, so this early return has nothing to tidy up.
    if (!MapTables::Exist(mapID)) {
        out << engine::Format("Map{0:D2} has no level tables.\n", mapID);
        return 1;
    }
    // The checker's findings go into the table rather than to standard error.
    engine::LogCapture findings;
    engine::GameObject* holder = engine::GameObject::Create("DataChecker");
    DataChecker* checker = holder->AddComponent<DataChecker>();
    checker->itemUpgradeLevel = upgradeLevel;
    // The checker counts maps from zero, so Map01 is passed as 0.
    checker->ChangeMapID(mapID - 1);
    const auto& levels = checker->dataManager->levelInfoList;
    // Without a level list the count is 0, and the heading and totals are still printed.
    const int count = levels ? int(levels->LevelList.size()) : 0;

    out << engine::Format("Map{0:D2}: {1} levels at item upgrade level {2}, tip share {3}, missed share {4}; "
                          "a new goal must lie above its bound and its third star below the other.\n",
                          mapID, count, upgradeLevel + 1, checker->tipPercentage, checker->missPercentage);
    out << kHeading;
    int outOfReach = 0;
    for (int level = 0; level < count; ++level) {
        checker->ChangeLevelID(level);
        const LevelInfo* info = checker->dataManager->levelInfo.get();
        // A level without data gets no row, yet still counts in the total below.
        if (!info) continue;
        const DataChecker::PriceFigures figures = checker->FiguresOf(*info);
        out << Row(level + 1, *info, *checker, figures) << "\n";
        if (figures.threeStarsOutOfReach) ++outOfReach;
        // Both scans report through the log, which findings collects for the list at the end.
        checker->CheckLevelDataForError(*info);
        checker->ItemDataControl(*info);
    }
    out << engine::Format("{0} of {1} levels cannot reach three stars.\n", outOfReach, count);
    std::vector<std::string> errors;
    // Captured entries of other levels are left out of the output.
    for (const engine::LogCapture::Entry& entry : findings.Entries())
        if (entry.level == engine::LogLevel::Error) errors.push_back(entry.line);
    out << (errors.empty() ? std::string("No data errors.\n") : engine::Format("{0} data errors:\n", int(errors.size())));
    for (const std::string& line : errors) out << "  " << line << "\n";
    // Removes the checker before returning, so repeated calls do not pile up objects.
    engine::DestroyImmediate(holder);
    return 0;
}
