#pragma once
// A headless player for tests and benchmarks. It reads the orders shown at the seats and what
// lies on the stations, and plays the running level the way a person does: every action is a
// tap or a drag of pointer events through the interface's hit test (UiTestDriver), never a call
// into a station. It thinks a few times a second and otherwise lets the frames run.
//   KitchenBot bot([&] { platform.Step(1.0f / 60.0f); });
//   controller->StartTheGame(0);
//   bot.PlayLevel(60 * 300);
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "support/UiTestDriver.h"

namespace engine {
class GameObject;
}
class CustomerCell;
class DragAndDropCell;
class DragAndDropItem;
class GamePlayController;
class GameTutorialManager;
class TutorialState;
class IngredientCell;
class OneTapCell;
class PlateCell;
class TipCell;

class KitchenBot {
public:
    struct Stats {
        int taps = 0;
        int drags = 0;
        int refusedDrags = 0;  // the item came back to where it was picked up
        int served = 0;        // drags onto a seat that the seat took
        int tipsTaken = 0;
        int thrownAway = 0;
        int tutorialActions = 0;  // taps and drags done for a tutorial step
        long long frames = 0;
    };

    // stepFrame runs one frame of the game.
    explicit KitchenBot(std::function<void()> stepFrame);

    // Frames between two looks at the kitchen (6: a tenth of a second at 60 frames a second).
    int thinkInterval = 6;
    // Moves of the pointer between the press and the release of a drag.
    int dragSteps = 3;

    // Plays the running level until the level controller reports it finished; false when it
    // has not finished within maxFrames.
    bool PlayLevel(long long maxFrames);
    // One look at the kitchen: at most one action (a tap or a drag, a few frames), otherwise
    // thinkInterval idle frames.
    void Think();
    const Stats& GetStats() const { return stats; }

private:
    struct Order {
        CustomerCell* seat = nullptr;
        DragAndDropItem* item = nullptr;
        bool plate = false;
        std::vector<FoodTypeData> contents;  // what lies on an ordered plate
        float patience = 0.0f;
    };
    struct Deck {
        OneTapCell* cell = nullptr;
        FoodTypeData food;
        std::vector<DragAndDropCell*> stations;  // the usable stations it fills
    };
    struct PlateOnHolder {
        DragAndDropItem* item = nullptr;
        PlateCell* station = nullptr;
        std::vector<FoodTypeData> contents;
        bool assigned = false;
    };
    struct Kitchen {
        std::vector<Order> orders;
        std::vector<Deck> decks;
        std::vector<PlateOnHolder> plates;
        std::vector<DragAndDropCell*> freeHolders;
        std::vector<DragAndDropItem*> cooked;   // ready to serve, lying on their stations
        std::vector<DragAndDropItem*> burned;
        std::unordered_map<FoodTypeData, int> cooking;    // items on their stations, cooking or cooked
        std::vector<TipCell*> tips;
    };

    void Gather(GamePlayController& controller);
    Kitchen Look() const;
    bool TakeATip(const Kitchen& k);
    bool Serve(Kitchen& k);
    bool ThrowAwayBurned(const Kitchen& k);
    bool FillPlates(Kitchen& k);
    bool TapWhatIsMissing(const Kitchen& k);
    bool FreeAHolder(const Kitchen& k);
    // One action for the current tutorial step, when the step asks for one now.
    bool FollowTutorial(GameTutorialManager& tutorial);
    bool AnOrderShows() const;

    bool Tap(OneTapCell* station);
    bool Drag(DragAndDropItem* item, engine::GameObject* target);
    // Picks up whatever lies at from (item when given) and drops it so that it lands at to.
    bool DragBetween(engine::Vector2 from, engine::Vector2 to, DragAndDropItem* item);
    void Idle(int frames);
    void Frame();

    const Deck* DeckFor(const Kitchen& k, FoodTypeData food) const;
    DragAndDropItem* TakeablePiece(FoodTypeData food) const;
    static DragAndDropItem* ItemOn(const DragAndDropCell& station);
    static std::vector<FoodTypeData> PlateContents(const PlateCell* plate);

    std::function<void()> stepFrame;
    engine::UiTestDriver ui;
    Stats stats;

    engine::Ref<GamePlayController> gatheredFor;
    std::vector<engine::Ref<CustomerCell>> seats;
    std::vector<engine::Ref<TipCell>> tipSpots;
    std::vector<engine::Ref<OneTapCell>> tapStations;
    std::vector<engine::Ref<IngredientCell>> sources;
    engine::Ref<DragAndDropCell> garbage;
    std::map<const OneTapCell*, long long> lastTap;
    // The tutorial step acted on last and when: a tap is not repeated while its step stays.
    const TutorialState* actedOn = nullptr;
    long long actedAt = 0;
};
