#pragma once
// A headless player for tests and benchmarks. It reads the orders shown at the seats and what
// lies on the stations, and plays the running level the way a person does: every action is a
// tap, a drag or a swipe of pointer events through the interface's hit test (UiTestDriver),
// never a call into a station. It thinks a few times a second and otherwise lets the frames run.
//   KitchenBot bot([&] { platform.Step(1.0f / 60.0f); });
//   controller->StartTheGame(0);
//   bot.PlayLevel(60 * 300);
// It knows every station of the kitchens: decks and cooking stations, plate stacks and holders,
// sources, preparing tap stations, the fryer fed by a drop, plates cooked on cookers (taken from
// a stack or a source, set down afterwards for the parts that go on once cooked, and those filled
// where they cook), the tap board, rolled wraps and the rotisserie. While a tutorial runs it does
// what the tutorial's pointer shows.
#include <functional>
#include <map>
#include <optional>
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
class DonerMachine;
class DragAndDropCell;
class DragAndDropItem;
class GamePlayController;
class GameTutorialManager;
class TutorialState;
class IngredientCell;
class ItemHolderCell;
class OneTapCell;
class PlateCell;
class PreparedItemCell;
class TapBoardCell;
class TipCell;

class KitchenBot {
public:
    struct Stats {
        int taps = 0;
        int drags = 0;
        int swipes = 0;
        int refusedDrags = 0;  // the item came back to where it was picked up
        int served = 0;        // drags onto a seat that the seat took
        int tipsTaken = 0;
        int thrownAway = 0;
        int servedFromSources = 0;  // ready items served as they are
        int toCookers = 0;          // plates and items carried to a cooking station
        int toBoards = 0;           // pieces put on a tap board to be chopped
        int toFryers = 0;           // pieces dropped into a machine that makes another food of them (a fryer)
        int toppings = 0;           // toppings put in the places of a food on a tap board
        int toppedWhereTheyLie = 0; // toppings put in the open places of a food on its cooker or holder
        int toHolders = 0;          // cooked plates set down to take the parts that go on after cooking
        int madePlatesServed = 0;   // served plates that a preparing station made (and its toppings filled)
        int rolls = 0;              // wraps rolled
        int spitTurns = 0;
        int spitCuts = 0;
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
    // One look at the kitchen: at most one action (a tap, a drag or a swipe, a few frames),
    // otherwise thinkInterval idle frames.
    void Think();
    const Stats& GetStats() const { return stats; }
    // The pointer events of its taps and drags go through the sender (UiTestDriver::sendPointer).
    void SendPointerThrough(std::function<void(const engine::PointerInput&)> sender) {
        ui.sendPointer = std::move(sender);
    }

private:
    using Foods = std::vector<FoodTypeData>;
    using Counts = std::unordered_map<FoodTypeData, int>;

    struct Order {
        CustomerCell* seat = nullptr;
        DragAndDropItem* item = nullptr;
        FoodTypeData kind;       // what the customer is served: the order item's food type
        bool plate = false;      // the order is a plate (or a food with places) with parts
        bool rollable = false;   // a wrap: its parts are hidden, every place is filled
        Foods contents;          // the visible parts of an ordered plate
        // The parts of the plate that carry places of their own, and what lies in those places:
        // a part is served with exactly that in it.
        std::vector<std::pair<FoodTypeData, Foods>> toppedParts;
        const Foods* ToppingsOf(FoodTypeData part) const;
        float patience = 0.0f;
    };
    // Something lying on a station.
    struct Piece {
        DragAndDropItem* item = nullptr;
        DragAndDropCell* station = nullptr;
        PlateCell* plate = nullptr;  // its own places, when it is a plate
        PlateCell* places = nullptr; // its own places, plate or not (a food that takes toppings)
        Foods contents;
        Foods empty;                 // the first food type each empty place takes
        Foods afterCooking;          // the same for the empty places that take a part only once cooked
        bool raw = false;            // a preparable item not prepared yet
        bool cooking = false;        // locked while a station prepares it
        bool onCooker = false;
        bool onDelayedCooker = false;  // a cooker that starts once every place of the plate on it is filled
        bool rolled = false;
        bool assigned = false;
    };
    struct Deck {
        OneTapCell* cell = nullptr;
        FoodTypeData food;
        std::vector<DragAndDropCell*> stations;  // the usable stations it fills
        bool busy = false;                       // a preparing station counting down
        DragAndDropCell* feeder = nullptr;       // the drop station that starts it (a fryer), else it is tapped
        bool Room() const;
    };
    // A plate order and the plate it takes, with the parts that plate still lacks.
    struct Assignment {
        const Order* order = nullptr;
        Piece* plate = nullptr;
        Foods missing;
        Foods later;  // of the missing parts, those that go on once the plate is cooked
    };
    // What the orders still want, by food type: the plates, the single items and the parts.
    struct Wants {
        Counts plates, singles, parts;
        std::vector<Assignment> assigned;
    };
    struct Kitchen {
        std::vector<Order> orders;
        std::vector<Deck> decks;
        std::vector<DonerMachine*> spits;
        std::vector<Piece> plates;
        std::vector<Piece> singles;
        std::vector<DragAndDropItem*> burned;
        std::vector<PreparedItemCell*> freeCookers;
        std::vector<ItemHolderCell*> freeHolders;  // empty places a plate can be set down on
        std::vector<TapBoardCell*> boards;
        std::vector<TipCell*> tips;
        Counts have;  // items of each food type on the stations, finished or not
        Wants wants;
    };

    void Gather(GamePlayController& controller);
    // Fills k in place: the plan points into its lists.
    void Look(Kitchen& k) const;
    void LookAtOrders(Kitchen& k) const;
    void LookAtStations(Kitchen& k) const;
    void Plan(Kitchen& k) const;

    bool TakeATip(const Kitchen& k);
    bool Serve(Kitchen& k);
    bool WorkTheSpits(const Kitchen& k);
    bool ThrowAwayBurned(const Kitchen& k);
    bool CookWhatIsReady(const Kitchen& k);
    bool TakeOffTheCookers(const Kitchen& k);
    bool FetchPlatesFromSources(const Kitchen& k);
    bool RollWraps(const Kitchen& k);
    bool ChopOnTheBoards(const Kitchen& k);
    bool ToppingOnTheBoards(const Kitchen& k);
    bool ToppingWhereTheyLie(const Kitchen& k);
    bool FillPlates(Kitchen& k);
    bool StartChopping(const Kitchen& k);
    bool TapWhatIsMissing(const Kitchen& k);
    // Starts a preparing station: a tap, or for a fryer a piece from its source dropped in.
    bool Start(const Kitchen& k, const Deck& deck);
    bool Feeds(const Kitchen& k, FoodTypeData food) const;
    bool FreeAHolder(const Kitchen& k);
    bool FreeABoard(const Kitchen& k);
    // One action for the current tutorial step, when the step asks for one now.
    bool FollowTutorial(GameTutorialManager& tutorial);
    bool AnOrderShows() const;

    bool Tap(OneTapCell* station);
    bool TapObject(engine::GameObject* object);
    bool Drag(DragAndDropItem* item, engine::GameObject* target);
    // Picks up whatever lies at from (item when given) and drops it so that it lands at to.
    bool DragBetween(engine::Vector2 from, engine::Vector2 to, DragAndDropItem* item);
    bool Carry(DragAndDropItem* item, DragAndDropCell* station, int& counter);
    bool Swipe(engine::GameObject* target, engine::Vector2 direction);
    void Idle(int frames);
    void Frame();

    DragAndDropItem* TakeablePiece(FoodTypeData food) const;
    DragAndDropItem* ChoppablePiece(FoodTypeData chopped, const TapBoardCell& board) const;
    DragAndDropItem* CookedChoppable(const Kitchen& k, FoodTypeData chopped, const TapBoardCell& board) const;
    DragAndDropItem* ReadyPart(const Kitchen& k, FoodTypeData food, const std::vector<DragAndDropItem*>& taken,
                               const Foods* toppings) const;
    PreparedItemCell* FreeCookerFor(const Kitchen& k, FoodTypeData food) const;
    std::optional<FoodTypeData> ChopsInto(FoodTypeData food) const;
    static DragAndDropItem* ItemOn(const DragAndDropCell& station);
    static Piece Describe(DragAndDropItem* item, DragAndDropCell* station);

    std::function<void()> stepFrame;
    engine::UiTestDriver ui;
    Stats stats;

    engine::Ref<GamePlayController> gatheredFor;
    std::vector<engine::Ref<CustomerCell>> seats;
    std::vector<engine::Ref<TipCell>> tipSpots;
    std::vector<engine::Ref<OneTapCell>> tapStations;
    std::vector<engine::Ref<IngredientCell>> sources;
    std::vector<engine::Ref<DragAndDropCell>> stations;
    // The food types a place of a plate takes: such a food with places of its own is a part, not a plate.
    std::vector<FoodTypeData> partTypes;
    engine::Ref<DragAndDropCell> garbage;
    std::map<const engine::GameObject*, long long> lastTap;
    // The tutorial step acted on last and when: a tap is not repeated while its step stays.
    const TutorialState* actedOn = nullptr;
    long long actedAt = 0;
    // The step shown and since when: the figure's words are read before a tap to continue.
    const TutorialState* shownStep = nullptr;
    long long shownAt = 0;
};
