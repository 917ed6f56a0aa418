#pragma once
// The level-data checker, a balancing screen of a developer scene: it loads one map's tables
// into a holder of its own and shows, for the chosen level at a chosen item upgrade level, what
// the orders bring (worst W, average ceil(W(1+t)), best ceil(W(1+2t)) with tip share t, and the
// same less the missed share) beside the money goal and its star thresholds, with a warning
// when even the best case misses three stars. It can change goals within computed bounds,
// propose goals for a whole map, change star ratios and scan every level for data errors (as
// log lines). Changes stay in the loaded tables; nothing is saved.
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
class DropdownType;
class GamePriceText;
class InputFieldType;
class LevelInfo;

class DataChecker : public engine::Component {
public:
    // What the screen shows of a level, in the order of its nine price texts.
    struct PriceFigures {
        enum { Worst, Average, Best, WorstLessMissed, AverageLessMissed, BestLessMissed, Goal, SecondStar, ThirdStar, Count };
        int values[Count] = {};
        // Even the best case stays under the third star.
        bool threeStarsOutOfReach = false;
    };

    std::shared_ptr<::DataManager> dataManager;
    std::vector<engine::Ref<DropdownType>> dropdowns;        // [0] map, [1] level, [2] upgrade level
    std::vector<engine::Ref<GamePriceText>> priceInfos;      // nine text holders
    std::vector<engine::Ref<InputFieldType>> inputFieldTypes;  // [0] tip share, [1] miss share, [2] goal
    engine::Ref<engine::Toggle> writeDataToggle;
    int mapID = 1;
    int levelID = 0;
    int itemUpgradeLevel = 0;
    int difficultyLevel = 0;
    bool isWriteDataOn = false;
    float missPercentage = 0.25f;
    float tipPercentage = 0.25f;
    float maxMissPercentage = 0.4f;
    float initialMissPercentage = 0.25f;
    float initialTipPercentage = 0.25f;
    int totalPriceWorstBorder = 0;
    int totalPriceBestBorder = 0;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> customerText;

    // Bound to the screen's controls.
    void ChangeMapID(int index);
    void ChangeLevelID(int index);
    void ChangeUpgradeLevel(int level);
    void NextLevel();
    void PrevLevel();
    void ChangeDifficulty(int difficulty) { difficultyLevel = difficulty; }
    void ChangeWriteData(bool on) { isWriteDataOn = on; }
    void ChangeTipAmount(const std::string& text);
    void ChangeMissPercentage(const std::string& text);
    void ChangeGoal();
    void ChangeAllOfTheGoals();
    void ChangeRatiosInData(float ratio);
    void CheckTheData();
    void ReCalculatePriceInfos();
    void SaveChanges() {}
    void ChangeAllTimesInLevelInfoList() {}

    // Totals of a level's orders at upgrade level u with tip share t; also sets the two goal
    // bounds (totalPriceWorstBorder, totalPriceBestBorder).
    void CalculatePriceInfos(const LevelInfo& level, int u, float t, int& worst, int& average, int& best);
    // The figures of a level at the chosen upgrade level and shares (sets the goal bounds too).
    PriceFigures FiguresOf(const LevelInfo& level);
    // The level's goal becomes newGoal only between the bounds; otherwise the bounds are logged.
    void ChangeGoalInData(int newGoal, float thirdStarRatio);
    void CalculateGoalOfTheLevel(int levelIndex, float startMiss, float missChange, float startTip, float tipChange,
                                 float startStar, float starChange, int upgradeInterval, int difficulty);
    void CheckLevelDataForError(const LevelInfo& level);
    void ItemDataControl(const LevelInfo& level);
    // The number in the text when it lies strictly between 0 and 1; -1 otherwise.
    static float ChangeValueWithString(const std::string& text);

    // The levels and maps the checker goes through: the level list's options as far as the
    // loaded table has levels, the map list's options (without lists: the table, every map).
    int LevelCount() const;
    int MapCount() const;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    void CheckPriceInfos(const LevelInfo& level);
    void UpdateVisuals(const LevelInfo& level, const PriceFigures& figures);
    void SelectLevel(int index);
    void SelectMap(int index);
    void ShowPrice(int index, int value);
};
