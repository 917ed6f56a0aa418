/*
 * Checks the scripted tutorial step lists of a map against the content they rely on: data tables,
 * scene stations, item templates and translated texts. The content is loaded once, and any
 * unreadable piece ends the check before a list is looked at. Each list then gets its own checker,
 * which walks the steps in order, because a step may depend on what earlier ones made, moved or
 * served. At the end the dishes the steps served are compared with the orders of the level's
 * customers. Findings are collected as lines of text, so one run shows them together.
 */
#include "tutorial/TutorialContentCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/ContentLoader.h"
#include "data/FoodTypeMap.h"
#include "data/LevelBasedUpgradeInfo.h"
#include "data/LevelInfoList.h"
#include "data/SlotTypeMap.h"
#include "engine/core/GameObject.h"
#include "engine/localization/CsvTable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Blueprints.h"
#include "engine/util/Format.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DonerMachine.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GarbageCell.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/LevelBasedUpgrader.h"
#include "kitchen/LockCell.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/OneTapCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/SlotPreparedOneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/TapBoardCell.h"
#include "kitchen/TipCell.h"
#include "tutorial/DisposeState.h"
#include "tutorial/DragItemState.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/RollState.h"
#include "tutorial/SwipeState.h"
#include "tutorial/TapBoardState.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/TipState.h"
#include "tutorial/TutorialStateList.h"
#include "tutorial/WaitNewCustomer.h"
#include "tutorial/WaitPrepareState.h"

using engine::GameObject;

namespace {

std::string Text(FoodTypeData food) { return food.ToString(); }

std::string Join(const std::vector<FoodTypeData>& foods) {
    std::string text;
    for (const FoodTypeData& food : foods) text += (text.empty() ? "" : ", ") + Text(food);
    return text;
}

// Takes its own copy, so the caller's order stays as it was. The text form decides the order,
// which only has to be the same for both sides of a comparison.
std::vector<FoodTypeData> Sorted(std::vector<FoodTypeData> foods) {
    std::sort(foods.begin(), foods.end(), [](const FoodTypeData& a, const FoodTypeData& b) { return a.ToString() < b.ToString(); });
    return foods;
}

// One ordered or served item: its main food type and what lies on it.
struct Dish {
    FoodTypeData main;
    std::vector<FoodTypeData> parts;
    std::string ToString() const { return parts.empty() ? Text(main) : Text(main) + " with " + Join(parts); }
    // Parts match in any order but must match in number: a dish with one part twice differs from a
    // dish that has it once.
    bool operator==(const Dish& other) const { return main == other.main && Sorted(parts) == Sorted(other.parts); }
};

std::string Dishes(const std::vector<Dish>& dishes) {
    std::string text;
    for (const Dish& dish : dishes) text += (text.empty() ? "" : "; ") + dish.ToString();
    return text.empty() ? "nothing" : text;
}

// Compares without regard to order. Each match is erased from b, so a duplicate needs a partner of
// its own: for a = {P, P} and b = {P, Q} the first P uses up the only P in b, and the second makes
// the result false.
bool SameDishes(std::vector<Dish> a, std::vector<Dish> b) {
    if (a.size() != b.size()) return false;
    for (const Dish& dish : a) {
        auto it = std::find(b.begin(), b.end(), dish);
        if (it == b.end()) return false;
        b.erase(it);
    }
    return true;
}

// Everything of one map the check reads, loaded once.
class MapContent {
public:
    // A failed load adds its line to unreadable and loading goes on, so one run names everything
    // that could not be read. The caller has to look at that list before relying on the members.
    MapContent(int mapID, const TutorialContentCheck::Options& options, std::vector<std::string>& unreadable)
        : mapID(mapID), languages(options.languages) {
        // The map number is padded to two digits: map 3 reads from "Data/Map03/".
        const std::string folder = engine::Format("Data/Map{0:D2}/", mapID);
        std::string error;
        levels = ContentLoader::Load<LevelInfoList>(folder + "LevelInfoList", &error);
        if (!levels) unreadable.push_back(error);
        if (const auto* table = ContentLoader::Load<LevelBasedUpgradeInfo>(folder + "LevelBasedUpgradables", &error)) {
            // Empty rows are skipped, and emplace keeps the first row when a food type occurs
            // twice. The two name tables below are read the same way.
            for (const auto& row : table->LevelBasedItems)
                if (row) unlockLevels.emplace(row->ItemType, row->itemValue);
        } else {
            unreadable.push_back(error);
        }
        if (const auto* table = ContentLoader::Load<FoodTypeMap>(folder + "FoodTypeMap", &error)) {
            for (const auto& entry : table->foodTypeEntries)
                if (entry) foodNames.emplace(entry->foodData, entry->prefabName);
        } else {
            unreadable.push_back(error);
        }
        if (const auto* table = ContentLoader::Load<SlotTypeMap>(folder + "SlotTypeMap", &error)) {
            for (const auto& entry : table->slotTypeEntries)
                if (entry) slotNames.emplace(entry->slotType, entry->slotName);
        } else {
            unreadable.push_back(error);
        }
        if (const engine::TextAsset* terms = engine::Resources::Load<engine::TextAsset>("Localization/Terms"))
            translations = engine::CsvTable::Parse(terms->text);
        else
            unreadable.push_back("Localization/Terms: is missing");
        // A scene named in the options replaces the map's own one.
        const std::string scene = options.sceneName.empty() ? engine::Format("Map{0:D2}", mapID) : options.sceneName;
        if (!ReadScene(scene)) unreadable.push_back("Scenes/" + scene + ": is missing or no scene");
    }

    const int mapID;
    const std::vector<std::string> languages;
    const LevelInfoList* levels = nullptr;
    // The level from which a food is available. A food without an entry is available from the
    // start; a negative value means at no level.
    std::unordered_map<FoodTypeData, int> unlockLevels;
    std::unordered_map<FoodTypeData, std::string> foodNames;
    std::map<SlotType, std::string> slotNames;
    engine::CsvTable translations;
    // Owns the object trees built from the scene. The component pointers handed out by All() point
    // into them and are good only as long as this object lives.
    std::vector<std::unique_ptr<GameObject>> roots;

    template <class T>
    std::vector<T*> All() const {
        // Searches the trees afresh on each call; the result is in scene order, root by root.
        std::vector<T*> found;
        for (const auto& root : roots)
            for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
        return found;
    }

    // A station is usable at a level unless a machine it belongs to comes later.
    bool Usable(const engine::Component& station, int level) const {
        // Starts at the station's own object and climbs to the root; a single locked upgrader on
        // the way is enough to rule the station out.
        for (const GameObject* at = &station.gameObject(); at; at = at->parent())
            if (const LevelBasedUpgrader* upgrader = at->GetComponent<LevelBasedUpgrader>())
                if (!Unlocked(upgrader->foodTypeID, level)) return false;
        return true;
    }
    bool Unlocked(FoodTypeData food, int level) const {
        auto it = unlockLevels.find(food);
        // With an unlock level of 5 the food is locked at level 4 and open at level 5; with -1 it
        // stays locked. At level 0, used for the list that belongs to no level, only foods without
        // an entry or with the value 0 are open.
        return it == unlockLevels.end() || (it->second >= 0 && it->second <= level);
    }

    // An empty result means the food has no name in the map's table; callers test for that.
    std::string Named(FoodTypeData food) const {
        auto it = foodNames.find(food);
        return it == foodNames.end() ? std::string() : it->second;
    }
    std::string Shown(FoodTypeData food) const {
        const std::string name = Named(food);
        return name.empty() ? Text(food) : Text(food) + " (" + name + ")";
    }
    // The item template of level 1 whose main item is of the food type, or none.
    const GameObject* Product(FoodTypeData food) const {
        const std::string name = Named(food);
        if (name.empty()) return nullptr;
        auto* product = engine::Resources::Load<GameObject>(engine::Format("Prefabs/Map{0:D2}/{1} 1", mapID, name));
        const DragAndDropItem* item = product ? DragAndDropItem::GetMainItem(product) : nullptr;
        // A template whose main item has another food type counts as none, so a wrongly set up
        // template is reported just like an absent one.
        return item && item->initialFoodTypeID == food ? product : nullptr;
    }
    // The slot types of the drop stations a product carries (a plate's places).
    std::set<SlotType> CarriedSlots(FoodTypeData food) const {
        // Stays empty for a food without a template or without places on it, which Serve() takes
        // as a sign that nothing can lie on the item.
        std::set<SlotType> slots;
        if (const GameObject* product = Product(food))
            for (const DragAndDropCell* cell : product->GetComponentsInChildren<DragAndDropCell>(true)) slots.insert(cell->slotType);
        return slots;
    }
    // Languages without a text for the term.
    std::vector<std::string> Untranslated(const std::string& term) const {
        std::vector<std::string> missing;
        const std::vector<std::string>* row = nullptr;
        // The loop does not stop at a match, so the last row wins when a term occurs more than
        // once.
        for (const auto& candidate : translations.Rows())
            if (!candidate.empty() && candidate[0] == term) row = &candidate;
        for (const std::string& language : languages) {
            const int column = translations.Column(language);
            // The tests run from left to right and guard the index: an unknown term, a language
            // without a column and a row too short to reach the column all count as untranslated,
            // as does an empty field.
            if (!row || column < 0 || static_cast<size_t>(column) >= row->size() || (*row)[static_cast<size_t>(column)].empty())
                missing.push_back(language);
        }
        return missing;
    }

private:
    bool ReadScene(const std::string& scene) {
        const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>("Scenes/" + scene);
        if (!text) return false;
        // With the last argument false a syntax error gives a discarded value instead of an
        // exception, which the next line turns into a failed read.
        const auto data = engine::Json::parse(text->text, nullptr, false);
        // The key must be known to exist before it is indexed, since the indexing operator of a
        // constant JSON object requires that. An empty object array still passes as a scene.
        if (data.is_discarded() || !data.is_object() || !data.contains("objects") || !data["objects"].is_array()) return false;
        for (const auto& object : data["objects"]) {
            // Each object is copied into shared ownership, because the parsed document ends with
            // this method.
            auto shared = std::make_shared<engine::Json>(object);
            roots.push_back(engine::Blueprints::BuildDetached(object.value("name", std::string("GameObject")),
                                                              engine::Blueprints::FromJson(shared, "Scenes/" + scene)));
        }
        return true;
    }
};

// Checks one list against the content for its level.
class ListCheck {
public:
    // Level 0 stands for a list that belongs to no level: it needs no row in the level table and
    // its dishes are not compared with orders. The map content is held by reference and must
    // outlive the checker.
    ListCheck(const MapContent& map, const std::string& listKey, int level) : map(map), level(level) {
        report.listKey = listKey;
        report.level = level;
    }

    // Meant for one call per checker, since the report and the record of served and placed items
    // are never reset.
    TutorialContentCheck::ListReport Run(const TutorialStateList::Steps& steps) {
        const LevelInfo* info = LevelRow();
        if (level > 0 && !info) {
            Missing(engine::Format("level {0} is not in the level table", level));
            return report;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            // Steps are counted from 1 in the report, so index 0 reads "step 1".
            prefix = engine::Format("step {0} {1}: ", static_cast<int>(i) + 1, steps[i]->Describe());
            Step(*steps[i]);
            // Added only after its own check. Otherwise a drag would find itself among the earlier
            // steps, and Obtainable() would accept whatever food it names.
            earlier.push_back(steps[i].get());
        }
        // The findings about orders concern the whole list and carry no step number.
        prefix.clear();
        if (info) CheckOrders(*info);
        return report;
    }

private:
    const MapContent& map;
    const int level;
    TutorialContentCheck::ListReport report;
    std::string prefix;
    // Points into the list given to Run(), which has to stay alive during the call.
    std::vector<const TutorialState*> earlier;
    // What the list serves, customer by customer, and where it put things since the last serve.
    std::vector<std::vector<Dish>> served{{}};
    // Food and the slot type it was dragged onto, in step order. Emptied at each serve and each
    // new customer, so parts do not carry over to the next dish.
    std::vector<std::pair<FoodTypeData, SlotType>> placed;
    // The slot types each food was dragged onto. Unlike placed it is kept through the whole list,
    // so a plate moved once still counts as standing there after a serve.
    std::unordered_map<FoodTypeData, std::set<SlotType>> restsOn;

    // The same line is reported once. As the step prefix is part of the line, the same problem in
    // two steps still gives two lines.
    void Missing(const std::string& what) {
        const std::string line = prefix + what;
        if (std::find(report.missing.begin(), report.missing.end(), line) == report.missing.end())
            report.missing.push_back(line);
    }

    const LevelInfo* LevelRow() const {
        // Levels count from 1 and the table from 0: level 1 is entry 0. Anything outside the table
        // gives null.
        if (!map.levels || level < 1 || level > static_cast<int>(map.levels->LevelList.size())) return nullptr;
        return map.levels->LevelList[static_cast<size_t>(level - 1)].get();
    }

    // --- what a step needs ---------------------------------------------------------------------

    void Step(const TutorialState& step) {
        // The first matching type takes the step, so a state class derived from one tested here
        // would have to be tested before its base. A step of some other type passes without a
        // check.
        if (const auto* s = dynamic_cast<const DisposeState*>(&step)) return Dispose(*s);
        if (const auto* s = dynamic_cast<const DragItemState*>(&step)) return Drag(*s);
        if (const auto* s = dynamic_cast<const TapContinueState*>(&step)) return Continue(*s);
        if (const auto* s = dynamic_cast<const OneTapCellState*>(&step)) return OneTap(*s);
        if (const auto* s = dynamic_cast<const WaitPrepareState*>(&step)) return Wait(*s);
        if (const auto* s = dynamic_cast<const SwipeState*>(&step)) return Swipe(*s);
        if (const auto* s = dynamic_cast<const RollState*>(&step)) return Roll(*s);
        if (dynamic_cast<const TapBoardState*>(&step)) return TapBoard();
        if (dynamic_cast<const TipState*>(&step)) return Tip();
        if (dynamic_cast<const WaitNewCustomer*>(&step)) return NewCustomer();
    }

    void Continue(const TapContinueState& step) {
        // A step that names no food at all shows the closing text; otherwise the main food is
        // announced, and the second text is needed only when side foods follow.
        if (step.mainFoodType == NoMatchFoodType && step.sideFoodTypes.empty()) return Term("Tutorial_End");
        Name(step.mainFoodType);
        Term("Tutorial_LetsPrepare1");
        if (step.sideFoodTypes.empty()) return;
        for (const FoodTypeData& side : step.sideFoodTypes) Name(side);
        Term("Tutorial_LetsPrepare2");
    }

    void OneTap(const OneTapCellState& step) {
        Name(step.foodType);
        Product(step.foodType);
        const OneTapCell* station = TapStation(step.foodType);
        if (!station)
            Missing(engine::Format("no tap station of {0} usable at level {1}", map.Shown(step.foodType), level));
        else if (GroupOf(*station).empty() && !dynamic_cast<const DonerMachine*>(station))
            Missing(engine::Format("the tap station of {0} has no station to put it in", map.Shown(step.foodType)));
        Term(step.foodType.foodTypePart1 == FoodType_Part1::Drink ? "Tutorial_Fill" : "Tutorial_TakeOut");
    }

    void Wait(const WaitPrepareState& step) {
        const FoodTypeData food = step.foodType.value_or(NoMatchFoodType);
        // With a slot type the step needs a station of that type; without one it needs a station
        // that gives the food out once it is prepared.
        if (step.slotType) {
            Name(food);
            if (!StationOf(*step.slotType))
                Missing(engine::Format("no station of slot type {0} usable at level {1}", ToString(*step.slotType), level));
        } else {
            Product(food);
            if (!Releaser(food))
                Missing(engine::Format("no station that prepares {0} usable at level {1}", map.Shown(food), level));
        }
        Term(step.message == WaitPrepareState::Message::PRODUCT ? "Tutorial_WaitPrep_Product" : "Tutorial_WaitPrep");
    }

    void Drag(const DragItemState& step) {
        const FoodTypeData food = step.sourceFoodType;
        const SlotType target = step.destinationSlotType;
        Name(food);
        Product(food);
        if (!Obtainable(food)) Missing(engine::Format("nothing makes or holds {0} at level {1}", map.Shown(food), level));
        Term("Tutorial_Drag");
        // A serve ends here and is recorded as a dish, not as something placed on a station.
        if (target == SlotType::Customer) {
            Term("Customer");
            if (map.All<CustomerCell>().empty()) Missing("no customer seat in the scene");
            Serve(food);
            return;
        }
        if (!DropTarget(target))
            Missing(engine::Format("no station of slot type {0} usable at level {1}", ToString(target), level));
        // A station that holds no item is named by its slot type; a plate by its own food.
        if (!CarriedByAProduct(target)) SlotName(target);
        // Recorded even if the target was just reported, so that later steps and the order
        // comparison still see the drag.
        placed.emplace_back(food, target);
        restsOn[food].insert(target);
    }

    void Dispose(const DisposeState& step) {
        (void)step;
        Term("Tutorial_Drag");
        SlotName(SlotType::Garbage);
        // The bin only has to be in the scene; the level plays no part.
        if (map.All<GarbageCell>().empty()) Missing("no garbage bin in the scene");
    }

    void Swipe(const SwipeState& step) {
        // A slot type takes precedence over a food type. With neither, only the swipe texts are
        // checked.
        if (step.slotType) {
            if (!StationOf(*step.slotType))
                Missing(engine::Format("no station of slot type {0} usable at level {1}", ToString(*step.slotType), level));
            SlotName(*step.slotType);
        } else if (step.foodType) {
            Name(*step.foodType);
        }
        Term("Tutorial_Swipe");
        // The direction's enum value is the index, so the key table must keep the order of the
        // enum.
        Term(SwipeState::DIRECTION_LANG_KEY[static_cast<size_t>(step.direction)]);
    }

    void Roll(const RollState& step) {
        Name(step.sourceType);
        Product(step.sourceType);
        const GameObject* product = map.Product(step.sourceType);
        // Without a template there is nothing to inspect here; Product() has dealt with that case
        // above.
        if (product && !product->GetComponentInChildren<RollablePlateCell>(true))
            Missing(engine::Format("{0} is no rollable plate", map.Shown(step.sourceType)));
        Term("Tutorial_Roll");
    }

    void TapBoard() {
        bool found = false;
        // Only a board of the first slot type counts, and a machine that unlocks later rules it
        // out.
        for (const TapBoardCell* board : map.All<TapBoardCell>())
            found = found || (board->slotType == SlotType::TapBoard_0 && map.Usable(*board, level));
        if (!found) Missing(engine::Format("no tap board usable at level {0}", level));
        Term("Tutorial_Tap");
    }

    void Tip() {
        if (map.All<TipCell>().empty()) Missing("no tip spot in the scene");
        Term("Tutorial_Tip");
    }

    void NewCustomer() {
        // Opens the dish list of the next customer. The first customer's list exists from the
        // start, so two of these steps mean three customers.
        served.emplace_back();
        placed.clear();
        Term("Tutorial_WaitCustomer");
    }

    // --- the scene -----------------------------------------------------------------------------

    const OneTapCell* TapStation(FoodTypeData food) const {
        for (const OneTapCell* station : map.All<OneTapCell>())
            if (station->foodTypeID == food && map.Usable(*station, level)) return station;
        return nullptr;
    }

    // A tap station takes the slot type of its machine group when the level starts.
    static SlotType SlotOf(const Cell& station) {
        // A station flagged as upgrading differently, or one without a group, keeps the slot type
        // set on itself.
        if (const auto* tap = dynamic_cast<const OneTapCell*>(&station); tap && !tap->isSlotUpgradesDifferently)
            if (const SlotUpgrader* group = tap->targetSlotParent.Get()) return group->slotType;
        return station.slotType;
    }

    bool StationOf(SlotType slotType) const {
        for (const Cell* station : map.All<Cell>())
            if (SlotOf(*station) == slotType && map.Usable(*station, level)) return true;
        return false;
    }

    // A drop station of the slot type in the scene, or a place of that type on a product.
    bool DropTarget(SlotType slotType) const {
        // Compares the station's own slot type. The places on products are the fallback, and no
        // level test applies to them.
        for (const DragAndDropCell* station : map.All<DragAndDropCell>())
            if (station->slotType == slotType && map.Usable(*station, level)) return true;
        return CarriedByAProduct(slotType);
    }

    // The usable drop stations a tap station puts its items in.
    std::vector<const DragAndDropCell*> GroupOf(const OneTapCell& station) const {
        std::vector<const DragAndDropCell*> cells;
        // An explicit fill target comes before the machine's own group. With neither, the result
        // is empty, which OneTap() reports.
        const SlotUpgrader* group = station.targetSlotToFill ? station.targetSlotToFill.Get() : station.targetSlotParent.Get();
        if (group)
            for (const DragAndDropCell* cell : group->GetComponentsInChildren<DragAndDropCell>(true))
                if (map.Usable(*cell, level)) cells.push_back(cell);
        return cells;
    }

    // The cast also accepts classes derived from the locking station.
    static bool Releases(const DragAndDropCell& cell) { return dynamic_cast<const LockCell*>(&cell) != nullptr; }

    // A station that releases the food once prepared: a tap station of the food that prepares
    // before it makes, a locking station (cooking, plate lock, board) its tap station fills, or
    // one an earlier step dragged something onto.
    bool Releaser(FoodTypeData food) const {
        for (const SlotPreparedOneTapCell* station : map.All<SlotPreparedOneTapCell>())
            if (station->foodTypeID == food && map.Usable(*station, level)) return true;
        if (const OneTapCell* station = TapStation(food))
            for (const DragAndDropCell* cell : GroupOf(*station))
                if (Releases(*cell)) return true;
        // The dragged item is not compared with the food, since preparing may turn it into another
        // food type: any item an earlier step put on a usable locking station is enough.
        for (const auto& [item, slots] : restsOn)
            for (const DragAndDropCell* cell : map.All<DragAndDropCell>())
                if (slots.count(cell->slotType) && Releases(*cell) && map.Usable(*cell, level)) return true;
        return false;
    }

    // Made by a tap station, taken from a source, or already in play from an earlier step
    // (cooked, chopped or moved).
    bool Obtainable(FoodTypeData food) const {
        if (TapStation(food)) return true;
        for (const IngredientCell* source : map.All<IngredientCell>())
            if (source->foodTypeID == food && map.Usable(*source, level)) return true;
        for (const TutorialState* step : earlier) {
            // A tap board step names no food, so after one any food is taken as obtainable.
            if (dynamic_cast<const TapBoardState*>(step)) return true;
            // A wait or swipe step without a food matches nothing here, because an empty optional
            // is never equal to a value.
            if (const auto* wait = dynamic_cast<const WaitPrepareState*>(step); wait && wait->foodType == food) return true;
            if (const auto* swipe = dynamic_cast<const SwipeState*>(step); swipe && swipe->foodType == food) return true;
            if (const auto* drag = dynamic_cast<const DragItemState*>(step); drag && drag->sourceFoodType == food) return true;
        }
        return false;
    }

    void Product(FoodTypeData food) {
        if (map.Named(food).empty()) return;  // Name() reports it
        if (!map.Product(food))
            Missing(engine::Format("{0} has no item template Prefabs/Map{1:D2}/{2} 1", map.Shown(food), map.mapID,
                                   map.Named(food)));
    }

    // The slot's name in the table is also its translation key, so a missing name and a missing
    // text are separate findings.
    void SlotName(SlotType slotType) {
        auto it = map.slotNames.find(slotType);
        if (it == map.slotNames.end())
            return Missing(engine::Format("slot type {0} has no name in the slot type map", ToString(slotType)));
        Term(it->second);
    }

    bool CarriedByAProduct(SlotType slotType) const {
        // Looks through the level 1 templates of the foods named in the map, whatever level is
        // being checked.
        for (const auto& [food, name] : map.foodNames)
            if (map.CarriedSlots(food).count(slotType)) return true;
        return false;
    }

    // As with slots, the name doubles as the translation key; without a name there is no text to
    // look up.
    void Name(FoodTypeData food) {
        const std::string name = map.Named(food);
        if (name.empty()) return Missing(engine::Format("{0} has no name in the food type map", Text(food)));
        Term(name);
    }

    void Term(const std::string& term) {
        // Gives one line for each language that lacks the text.
        for (const std::string& language : map.Untranslated(term))
            Missing(engine::Format("the text \"{0}\" has no {1} translation", term, language));
    }

    // --- customers and orders ------------------------------------------------------------------

    // A served item takes what the list put on it since the last serve: every drag onto one of
    // its own places, or onto the stations it was made in or moved to.
    void Serve(FoodTypeData food) {
        Dish dish{food, {}};
        std::set<SlotType> places = map.CarriedSlots(food);
        // An item without places of its own is served bare, whatever was dragged before it.
        if (!places.empty()) {
            if (const OneTapCell* station = TapStation(food))
                for (const DragAndDropCell* cell : GroupOf(*station)) places.insert(cell->slotType);
            if (auto it = restsOn.find(food); it != restsOn.end()) places.insert(it->second.begin(), it->second.end());
            // Say plate P carries slot S and part A was dragged onto S: serving P gives "P with
            // A". A drag of the plate itself is no part of the dish, hence the test against its
            // own food.
            for (const auto& [part, slot] : placed)
                if (!(part == food) && places.count(slot)) dish.parts.push_back(part);
        }
        served.back().push_back(dish);
        // The next dish starts without parts, even for the same customer.
        placed.clear();
    }

    void CheckOrders(const LevelInfo& info) {
        // At least 1, as the first customer is there from the start: a list that serves nothing is
        // still compared with that customer's order. Customers of the level beyond this number are
        // not looked at.
        const size_t customers = served.size();
        // Returning here also keeps the index below within the level's customers.
        if (info.CustomerDatas.size() < customers) {
            Missing(engine::Format("the list serves {0} customers, level {1} has {2}", static_cast<int>(customers), level,
                                   static_cast<int>(info.CustomerDatas.size())));
            return;
        }
        for (size_t i = 0; i < customers; ++i) {
            std::vector<Dish> ordered;
            for (const ItemData& item : info.CustomerDatas[i].AcceptedItems) {
                // An item without types has no main food, and front() needs at least one entry.
                if (item.NewItemTypesEnum.empty()) continue;
                Dish dish{item.NewItemTypesEnum.front(), {}};
                // The first type is the main item, the rest are its parts. Parts still locked at
                // this level are left out: P, A, B at level 5, with B unlocking at 7, is expected
                // as "P with A".
                for (size_t k = 1; k < item.NewItemTypesEnum.size(); ++k)
                    if (map.Unlocked(item.NewItemTypesEnum[k], level)) dish.parts.push_back(item.NewItemTypesEnum[k]);
                ordered.push_back(dish);
            }
            // Each customer must get exactly the ordered dishes, in any order; too many is as much
            // a finding as too few.
            if (!SameDishes(ordered, served[i]))
                Missing(engine::Format("customer {0} of level {1} orders {2}; the list serves {3}", static_cast<int>(i) + 1,
                                       level, Dishes(ordered), Dishes(served[i])));
        }
    }
};

}  // namespace

bool TutorialContentCheck::Report::ok() const {
    // Unreadable content fails the report even though no list was checked. A map without lists
    // passes if all its content could be read.
    if (!unreadable.empty()) return false;
    return std::all_of(lists.begin(), lists.end(), [](const ListReport& list) { return list.missing.empty(); });
}

// Points into this report, so it is valid only while the report lives and its lists stay
// unchanged; null if no list has the key.
const TutorialContentCheck::ListReport* TutorialContentCheck::Report::List(const std::string& listKey) const {
    for (const ListReport& list : lists)
        if (list.listKey == listKey) return &list;
    return nullptr;
}

// One line per finding, unreadable content first; the text is empty exactly when ok() is true.
std::string TutorialContentCheck::Report::ToString() const {
    std::string text;
    for (const std::string& line : unreadable) text += engine::Format("Map{0:D2}: {1}\n", mapID, line);
    for (const ListReport& list : lists)
        for (const std::string& line : list.missing) text += list.listKey + ": " + line + "\n";
    return text;
}

TutorialContentCheck::Report TutorialContentCheck::CheckMap(int mapID, const Options& options) {
    Report report;
    report.mapID = mapID;
    // The constructor fills report.unreadable, so this has to come before the test below.
    const MapContent map(mapID, options, report.unreadable);
    // Stops here because checking against incomplete tables would report things as missing that
    // were merely not loaded.
    if (!report.unreadable.empty()) return report;
    const std::string prefix = engine::Format("{0:D2}_", mapID);
    for (const auto& [key, steps] : TutorialStateList::tutorialDic()) {
        // This list belongs to no map and is checked for each one, with level 0.
        if (key == "GARBAGE") {
            report.lists.push_back(ListCheck(map, key, 0).Run(steps));
        } else if (key.rfind(prefix, 0) == 0) {
            // The key must start with the map's prefix, and the number after it is the level: for
            // map 3 the prefix is "03_", and "03_12" is checked as level 12. A number has to
            // follow the prefix, since std::stoi throws otherwise.
            report.lists.push_back(ListCheck(map, key, std::stoi(key.substr(prefix.size()))).Run(steps));
        }
    }
    return report;
}
