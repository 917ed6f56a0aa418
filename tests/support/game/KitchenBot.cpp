/*
 * Plays a level with taps, drags and swipes, while it reads the kitchen's own objects to decide on
 * them. PlayLevel repeats Think, which builds a new Kitchen snapshot with Look and then tries its
 * jobs in a fixed order until one acts; an action runs frames and makes the snapshot stale, so the
 * next turn looks again. Gather caches references to the stations for a controller, and the Look
 * methods read through them. While a tutorial is active, FollowTutorial takes the place of the
 * jobs. Time is counted in stats.frames, which Frame advances for idling and for the UI driver
 * alike.
 */
#include "support/game/KitchenBot.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DelayedPreparationCell.h"
#include "kitchen/DonerMachine.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GarbageCell.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderDiffPrepared.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/OneTapCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/PreparedItemCell.h"
#include "kitchen/ReadyState.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/SlotPreparedOneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/TapBoardCell.h"
#include "kitchen/TipCell.h"
#include "tutorial/DragItemState.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/RollState.h"
#include "tutorial/SwipeState.h"
#include "tutorial/TapBoardState.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/TapToContinue.h"
#include "tutorial/TipState.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorPointer.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// How long a tap station is left alone after a tap: its item appears 0.1 s after the press.
constexpr long long kTapCooldownFrames = 15;
// How long a tutorial tap waits for its step to end before it taps again.
constexpr long long kTutorialRetryFrames = 60;
// How long a player reads what the figure says before tapping to continue.
constexpr long long kReadingFrames = 30;

bool IsBurned(const DragAndDropItem& item) { return item.currentTypeID.foodTypePart1 == FoodType_Part1::Garbage; }

const PreparedItem* Preparable(const DragAndDropItem& item) { return dynamic_cast<const PreparedItem*>(&item); }

bool IsCooked(const DragAndDropItem& item) {
    const PreparedItem* prepared = Preparable(item);
    // An item that is no PreparedItem needs no cooking and counts as cooked, so callers need not
    // tell the two kinds apart.
    return !prepared || prepared->isPrepared;
}

// A person can only pick up what the hit test finds.
bool CanPickUp(const DragAndDropItem& item) {
    const engine::Image* image = item.TargetImage();
    return item.isActiveAndEnabled() && image && image->raycastTarget;
}

bool HitTestable(const Cell& cell) {
    return cell.isActiveAndEnabled() && cell.imageOfTheCell && cell.imageOfTheCell->raycastTarget;
}

// The first food type each empty place of the plate takes.
std::vector<FoodTypeData> EmptyPlaces(PlateCell& plate) {
    // A place that accepts A or B is reported as A alone, so the bot fills it with A. Filled
    // places and places that accept nothing at the moment are left out, and a plate without a
    // holder manager gives an empty list.
    std::vector<FoodTypeData> empty;
    if (LocationHolderManager* places = plate.LocationHolderManager())
        for (const auto& entry : places->GetLocationHolders())
            if (LocationHolder* place = entry.Get(); place && !place->IsFilled() && !place->GetAcceptedTypeDatas().empty())
                empty.push_back(place->GetAcceptedTypeDatas().front());
    return empty;
}

PlateCell* PlateOf(const GameObject* root) {
    // Searches the direct children and returns the first live, active plate. Callers take nullptr
    // to mean that the item has no places for other foods; a null root gives the same answer.
    if (!root) return nullptr;
    for (const auto& child : root->Children())
        if (child->IsAlive() && child->activeSelf())
            if (PlateCell* plate = child->GetComponent<PlateCell>()) return plate;
    return nullptr;
}

// Whether every entry of part is in whole, counting repeats.
bool Within(std::vector<FoodTypeData> part, std::vector<FoodTypeData> whole) {
    // Matches are erased from whole, which is a copy, so that repeats count: {A, A} in {A, B} uses
    // up the A and fails on the second one. An empty part fits in whatever it is compared with, so
    // an empty plate suits an order of its kind. Calling this both ways round tests for the same
    // foods regardless of their order.
    for (const FoodTypeData& food : part) {
        auto it = std::find(whole.begin(), whole.end(), food);
        if (it == whole.end()) return false;
        whole.erase(it);
    }
    return true;
}

std::vector<FoodTypeData> Missing(const std::vector<FoodTypeData>& wanted, std::vector<FoodTypeData> have) {
    // A difference that counts repeats: wanted {A, A, B} with have {A, C} gives {A, B}. Surplus in
    // have is ignored, and the result keeps the order of wanted, which is then the order in which
    // FillPlates tries the parts.
    std::vector<FoodTypeData> missing;
    for (const FoodTypeData& food : wanted) {
        auto it = std::find(have.begin(), have.end(), food);
        if (it == have.end()) missing.push_back(food);
        else have.erase(it);
    }
    return missing;
}

int Count(const std::unordered_map<FoodTypeData, int>& counts, FoodTypeData food) {
    // Uses find because the counts are const here and a food without an entry means 0; operator[]
    // would have to insert one.
    auto it = counts.find(food);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

const KitchenBot::Foods* KitchenBot::Order::ToppingsOf(FoodTypeData part) const {
    // No entry (nullptr) means that the order shows the food without places of its own, while an
    // empty list means that it has places and they stay bare. ReadyPart accepts whatever it finds
    // in the first case and asks for an untopped piece in the second. The pointer leads into
    // toppedParts and lives as long as the order.
    for (const auto& [food, toppings] : toppedParts)
        if (food == part) return &toppings;
    return nullptr;
}

bool KitchenBot::Deck::Room() const {
    // A deck without target stations has no room, so TapWhatIsMissing passes it by.
    return std::any_of(stations.begin(), stations.end(), [](DragAndDropCell* s) { return !s->HasItemOnIt(); });
}

// The driver is given Frame and not the plain step, so that frames spent inside a gesture count
// towards cooldowns and the limit of PlayLevel. Its closure captures this, which ties the driver
// to this very object.
KitchenBot::KitchenBot(std::function<void()> step)
    : stepFrame(std::move(step)), ui([this] { Frame(); }) {}

void KitchenBot::Frame() {
    // Without a step function the count still rises, so a limit in frames is still reached.
    if (stepFrame) stepFrame();
    ++stats.frames;
}

void KitchenBot::Idle(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

bool KitchenBot::PlayLevel(long long maxFrames) {
    // The limit is an absolute frame: begun at frame 500 with maxFrames 1000, play ends at 1500.
    // It is tested between thoughts, so a gesture under way can run past it.
    const long long end = stats.frames + maxFrames;
    while (stats.frames < end) {
        // Read anew in each round, because the frames that Think runs may replace or destroy the
        // controller.
        GamePlayController* controller = GamePlayController::Instance.Get();
        if (controller && controller->isGameFinished) return true;
        Think();
    }
    // Asked once more, since the level may have finished in the very thought that used up the
    // frames.
    GamePlayController* controller = GamePlayController::Instance.Get();
    return controller && controller->isGameFinished;
}

// ---------------------------------------------------------------------------------------------
// Looking

void KitchenBot::Gather(GamePlayController& controller) {
    // Marks whose stations are cached, so that Think gathers again when another controller
    // appears. The lists can hold stations that are inactive or get destroyed later, which is why
    // the Look methods test each reference again.
    gatheredFor = &controller;
    seats.clear();
    tipSpots.clear();
    tapStations.clear();
    sources.clear();
    stations.clear();
    // The keys are addresses of objects from the former level. A new object could reuse one and
    // inherit a cooldown that is not its own.
    lastTap.clear();
    for (CustomerCell* seat : controller.GetComponentsInChildren<CustomerCell>(true)) seats.emplace_back(seat);
    for (TipCell* tip : controller.GetComponentsInChildren<TipCell>(true)) tipSpots.emplace_back(tip);
    for (OneTapCell* station : controller.GetComponentsInChildren<OneTapCell>(true)) tapStations.emplace_back(station);
    for (IngredientCell* source : controller.GetComponentsInChildren<IngredientCell>(true)) sources.emplace_back(source);
    // The stations things lie on: holders, cooking stations and boards (not plates, seats,
    // sources or the bin).
    for (DragAndDropCell* cell : controller.GetComponentsInChildren<DragAndDropCell>(true))
        if (!dynamic_cast<PlateCell*>(cell) && !dynamic_cast<CustomerCell*>(cell) && !dynamic_cast<IngredientCell*>(cell) &&
            !dynamic_cast<GarbageCell*>(cell))
            stations.emplace_back(cell);
    garbage = controller.GetComponentInChildren<GarbageCell>(true);
    // Collects the foods that places in the level's templates take, both before and after cooking,
    // without repeats. LookAtStations uses the list to tell a part with places of its own from a
    // real plate. Reading templates instead of stations makes the answer independent of which
    // plates happen to lie about.
    partTypes.clear();
    for (const auto& [key, templ] : controller.prefabDictinary) {
        if (!templ) continue;
        for (LocationHolder* place : templ->GetComponentsInChildren<LocationHolder>(true)) {
            std::vector<FoodTypeData> takes = place->GetAcceptedTypeDatas();
            if (auto* waits = dynamic_cast<LocationHolderDiffPrepared*>(place))
                takes.insert(takes.end(), waits->afterPrepAcceptedTypeDatas.begin(), waits->afterPrepAcceptedTypeDatas.end());
            for (const FoodTypeData& food : takes)
                if (std::find(partTypes.begin(), partTypes.end(), food) == partTypes.end()) partTypes.push_back(food);
        }
    }
}

DragAndDropItem* KitchenBot::ItemOn(const DragAndDropCell& station) {
    GameObject* root = station.RootTransform();
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        // The station's own object can be a child of the same root and is no item, so it is
        // skipped.
        if (child.get() == &station.gameObject() || !child->IsAlive() || !child->activeSelf()) continue;
        if (DragAndDropItem* item = DragAndDropItem::GetMainItem(child.get())) return item;
    }
    // No item found does not prove the station free: LookAtStations also asks HasItemOnIt before
    // it lists one as free.
    return nullptr;
}

KitchenBot::Piece KitchenBot::Describe(DragAndDropItem* item, DragAndDropCell* station) {
    // The station may be null, as when FetchPlatesFromSources describes a piece still in its
    // source. A dynamic_cast of null gives null, so onCooker is false and the line for
    // onDelayedCooker stops before it uses the station.
    Piece piece;
    piece.item = item;
    piece.station = station;
    // A food that carries places for toppings is no plate: its places open on the board.
    piece.places = PlateOf(item->RootTransform());
    if (!item->gameObject().GetComponent<TapBehaviour>()) piece.plate = piece.places;
    if (const PreparedItem* prepared = Preparable(*item)) {
        piece.raw = !prepared->isPrepared;
        piece.cooking = prepared->prepareLock;
    }
    piece.onCooker = dynamic_cast<PreparedItemCell*>(station) != nullptr;
    piece.onDelayedCooker = piece.onCooker && station->GetComponent<DelayedPreparationCell>() != nullptr;
    if (auto* wrap = dynamic_cast<RollablePlateCell*>(piece.plate)) piece.rolled = wrap->rolled;
    if (piece.places) {
        // Contents are recorded by CurrentTypeID, as LookAtOrders does for the wanted plate, so
        // that Within and Missing compare like with like. Kinds of whole items are compared by
        // initialFoodTypeID.
        for (DragAndDropItem* placed : piece.places->GetPlacedItems()) piece.contents.push_back(placed->CurrentTypeID());
        piece.empty = EmptyPlaces(*piece.places);
        // While empty lists what the open places take now, afterCooking lists what the unfilled
        // places of this type take once the food is cooked. Plan compares the two kinds to learn
        // which parts have to wait.
        if (LocationHolderManager* places = piece.places->LocationHolderManager())
            for (const auto& entry : places->GetLocationHolders())
                if (auto* waits = dynamic_cast<LocationHolderDiffPrepared*>(entry.Get());
                    waits && !waits->IsFilled() && !waits->afterPrepAcceptedTypeDatas.empty())
                    piece.afterCooking.push_back(waits->afterPrepAcceptedTypeDatas.front());
    }
    return piece;
}

void KitchenBot::LookAtOrders(Kitchen& k) const {
    for (const auto& entry : seats) {
        CustomerCell* seat = entry.Get();
        if (!seat || seat->customerState != CustomerCell::StateOfTheCustomer::Waiting) continue;
        for (DragAndDropItem* item : seat->GetExpectedItems()) {
            Order order;
            order.seat = seat;
            order.item = item;
            order.kind = item->initialFoodTypeID;
            order.patience = seat->waitingTimeLeft;
            if (const PlateCell* plate = PlateOf(item->RootTransform())) {
                order.plate = true;
                order.rollable = dynamic_cast<const RollablePlateCell*>(plate) != nullptr;
                for (DragAndDropItem* placed : plate->GetPlacedItems()) {
                    order.contents.push_back(placed->CurrentTypeID());
                    // A part with places is entered even when they are all bare, because
                    // ToppingsOf must be able to tell that from a part without places.
                    if (const PlateCell* own = PlateOf(placed->RootTransform())) {
                        Foods toppings;
                        for (DragAndDropItem* topping : own->GetPlacedItems()) toppings.push_back(topping->CurrentTypeID());
                        order.toppedParts.emplace_back(placed->CurrentTypeID(), toppings);
                    }
                }
            }
            k.orders.push_back(order);
        }
    }
    // The least patient customer comes first, since Plan lets orders choose plates in this
    // sequence. The stable sort keeps items of one customer, which share a patience, in the
    // sequence found: 12, 5, 5 becomes 5, 5, 12 with the two fives not swapped.
    std::stable_sort(k.orders.begin(), k.orders.end(),
                     [](const Order& a, const Order& b) { return a.patience < b.patience; });
}

void KitchenBot::LookAtStations(Kitchen& k) const {
    for (const auto& entry : stations) {
        DragAndDropCell* station = entry.Get();
        if (!station || !station->isActiveAndEnabled()) continue;
        // Boards are listed whether or not something lies on them, as jobs exist for both cases.
        if (auto* board = dynamic_cast<TapBoardCell*>(station)) k.boards.push_back(board);
        DragAndDropItem* item = ItemOn(*station);
        if (!item) {
            // A cooker is listed without a hit test, which FreeCookerFor makes later, while a
            // holder is tested here. A station that shows no item but reports one goes into
            // neither list.
            auto* cooker = dynamic_cast<PreparedItemCell*>(station);
            if (cooker && !station->HasItemOnIt()) k.freeCookers.push_back(cooker);
            auto* holder = dynamic_cast<ItemHolderCell*>(station);
            if (holder && !cooker && !dynamic_cast<TapBoardCell*>(station) && station->PlaceItemEnabled &&
                !station->HasItemOnIt() && HitTestable(*station))
                k.freeHolders.push_back(holder);
            continue;
        }
        if (IsBurned(*item)) {
            k.burned.push_back(item);
            continue;
        }
        // When the plate pointer is cleared below, places stays set: the piece then counts as a
        // single, and the topping jobs can still reach its places.
        Piece piece = Describe(item, station);
        // A food that a plate takes is a part, even with places of its own (it takes its toppings where it lies).
        if (piece.plate && std::find(partTypes.begin(), partTypes.end(), item->initialFoodTypeID) != partTypes.end())
            piece.plate = nullptr;
        if (piece.plate) {
            k.plates.push_back(piece);
            continue;
        }
        // A piece being chopped counts as what it becomes.
        const TapBehaviour* chopping = dynamic_cast<TapBoardCell*>(station) ? item->gameObject().GetComponent<TapBehaviour>()
                                                                            : nullptr;
        // Raw and cooking pieces are counted too, so that nothing is made twice: with two wanted
        // and one still on a cooker, one is missing. Plates and burned items left the loop earlier
        // and do not count.
        k.have[chopping ? chopping->afterTapType : item->initialFoodTypeID] += 1;
        k.singles.push_back(piece);
    }

    for (const auto& entry : tapStations) {
        OneTapCell* station = entry.Get();
        if (!station || !station->isActiveAndEnabled()) continue;
        if (auto* spit = dynamic_cast<DonerMachine*>(station)) k.spits.push_back(spit);
        Deck deck;
        deck.cell = station;
        deck.food = station->foodTypeID;
        // A running timer makes the machine busy. A feeder marks a machine that is started by a
        // drop, and Start then drags food onto that cell instead of tapping.
        if (auto* preparing = dynamic_cast<SlotPreparedOneTapCell*>(station)) {
            deck.busy = preparing->waitingTimeLeft > 0.0f;
            // A fryer's tap cell lies under the picture of the drop station that starts it.
            if (GameObject* rim = station->gameObject().parent())
                if (auto* drop = rim->GetComponent<DragAndDropCell>(); drop && !drop->PlaceItemEnabled) deck.feeder = drop;
        }
        // A single slot to fill takes precedence over the group of the parent. With neither, the
        // deck keeps no stations and Room says false.
        const SlotUpgrader* group = station->targetSlotToFill ? station->targetSlotToFill.Get() : station->targetSlotParent.Get();
        if (group)
            for (const auto& cell : group->CellList())
                if (DragAndDropCell* target = cell.Get(); target && target->isActiveAndEnabled())
                    deck.stations.push_back(target);
        // Spits stay out of the decks because they are swiped by WorkTheSpits, not tapped.
        if (!dynamic_cast<DonerMachine*>(station)) k.decks.push_back(deck);
    }
    for (const auto& entry : tipSpots)
        if (TipCell* tip = entry.Get(); tip && tip->isActive && tip->isActiveAndEnabled()) k.tips.push_back(tip);
}

// Each plate order takes the plate on the stations that already holds most of what it wants
// and nothing it does not; the most urgent order chooses first. What the orders then still
// lack (plates, single items, parts) is what the kitchen is to make.
void KitchenBot::Plan(Kitchen& k) const {
    // Say two orders want plate P with {A, B}, and one P on a station holds {A}. The first order
    // takes it and adds B to the parts; the second adds one P to the plates and both A and B to
    // the parts. The kitchen then lacks one P, one A and two B.
    Wants& w = k.wants;
    for (const Order& order : k.orders) {
        if (!order.plate) {
            w.singles[order.kind] += 1;
            continue;
        }
        Piece* best = nullptr;
        for (Piece& plate : k.plates) {
            if (plate.assigned || !(plate.item->initialFoodTypeID == order.kind)) continue;
            // A wrap is chosen by being still unrolled, whatever it holds. Another plate must hold
            // nothing that the order does not want, as the bot has no way to take a part off
            // again.
            if (order.rollable ? plate.rolled : !Within(plate.contents, order.contents)) continue;
            // For an order {A, B}, a cooked plate with {A} is passed over when its places after
            // cooking take just C, because B can no longer go on. If they take B, it stays a
            // candidate.
            if (!order.rollable && !plate.raw && Preparable(*plate.item) &&
                !Within(Missing(order.contents, plate.contents), plate.afterCooking))
                continue;  // cooked short of a part that goes on before cooking: no longer fillable
            // The strict comparison keeps the first of equally full plates, so the choice does not
            // jump between them from one look to the next.
            if (!best || plate.contents.size() > best->contents.size()) best = &plate;
        }
        Foods missing;
        if (best) {
            best->assigned = true;
            // For a wrap, the missing parts are what its empty places take, not a comparison with
            // the order.
            missing = order.rollable ? best->empty : Missing(order.contents, best->contents);
            Foods later;
            // The inner difference is what must go on before cooking, and the outer one removes
            // that again. Missing {A, B, C} with afterCooking {C} gives {A, B} inside and {C} as
            // later. For a plate that is not raw, later stays empty, so FillPlates may add
            // whatever is missing.
            if (best->raw) later = Missing(missing, Missing(missing, best->afterCooking));
            // Stores the addresses of the order and the plate, so neither list may be sorted or
            // grow from here on.
            w.assigned.push_back({&order, best, missing, later});
        } else {
            w.plates[order.kind] += 1;
            // A wrap order without a wrap asks for the wrap alone; its parts follow from the empty
            // places once one lies on a station.
            if (!order.rollable) missing = order.contents;
        }
        for (const FoodTypeData& food : missing) w.parts[food] += 1;
    }
}

void KitchenBot::Look(Kitchen& k) const {
    // The order matters: Plan needs the orders sorted by patience and the stations described
    // before it can match them.
    LookAtOrders(k);
    LookAtStations(k);
    Plan(k);
}

DragAndDropItem* KitchenBot::TakeablePiece(FoodTypeData food) const {
    // Sources with the same food are tried in turn, so one whose pieces are locked or hidden does
    // not hide the next. The piece stays where it is; the caller drags it.
    for (const auto& entry : sources) {
        IngredientCell* source = entry.Get();
        if (!source || !source->isActiveAndEnabled() || !(source->foodTypeID == food)) continue;
        GameObject* root = source->RootTransform();
        if (!root) continue;
        for (const auto& child : root->Children())
            if (DragAndDropItem* piece = DragAndDropItem::GetMainItem(child.get());
                piece && !piece->raycastLock && CanPickUp(*piece))
                return piece;
    }
    return nullptr;
}

DragAndDropItem* KitchenBot::ChoppablePiece(FoodTypeData chopped, const TapBoardCell& board) const {
    for (const auto& entry : sources) {
        IngredientCell* source = entry.Get();
        if (!source || !source->isActiveAndEnabled()) continue;
        // Two conditions must meet: the board accepts the food of the source, and the piece's
        // TapBehaviour turns that food into the wanted one. For a wanted B, a source of A serves
        // when the board accepts A and its afterTapType is B.
        if (std::find(board.acceptedFoodTypeDatas.begin(), board.acceptedFoodTypeDatas.end(), source->foodTypeID) ==
            board.acceptedFoodTypeDatas.end())
            continue;
        DragAndDropItem* piece = TakeablePiece(source->foodTypeID);
        const TapBehaviour* chops = piece ? piece->gameObject().GetComponent<TapBehaviour>() : nullptr;
        if (chops && chops->afterTapType == chopped) return piece;
    }
    return nullptr;
}

// A finished single of the food lying on a station (a cooked food, a chopped part, a portion),
// else a piece from a source.
DragAndDropItem* KitchenBot::ReadyPart(const Kitchen& k, FoodTypeData food, const std::vector<DragAndDropItem*>& taken,
                                       const Foods* toppings) const {
    // The list of taken pieces keeps a part that was already tried in this pass from being tried
    // again. With toppings given, a single must hold exactly these, hence Within both ways;
    // without them its contents do not matter.
    for (const Piece& single : k.singles)
        if (single.item->initialFoodTypeID == food && IsCooked(*single.item) && CanPickUp(*single.item) &&
            std::find(taken.begin(), taken.end(), single.item) == taken.end() &&
            (!toppings || (Within(single.contents, *toppings) && Within(*toppings, single.contents))))
            return single.item;
    // A piece from a source is assumed bare, so it can stand in unless toppings are wanted. For
    // {C} with no topped single at hand the answer is nullptr, and the plate waits until the
    // topping jobs have made one.
    return toppings && !toppings->empty() ? nullptr : TakeablePiece(food);
}

PreparedItemCell* KitchenBot::FreeCookerFor(const Kitchen& k, FoodTypeData food) const {
    for (PreparedItemCell* cooker : k.freeCookers)
        if (HitTestable(*cooker) && std::find(cooker->acceptedFoodTypeDatas.begin(), cooker->acceptedFoodTypeDatas.end(),
                                              food) != cooker->acceptedFoodTypeDatas.end())
            return cooker;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Deciding

void KitchenBot::Think() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    // An item that is still being dragged blocks a new press, so the bot lets frames pass until it
    // is let go.
    if (!controller || controller->isGameFinished || DragAndDropItem::draggedItem) {
        Idle(thinkInterval);
        return;
    }
    if (auto* tutorial = dynamic_cast<GameTutorialManager*>(controller->tutorialManager.Get());
        tutorial && tutorial->isTutorialActive) {
        // Needed in a tutorial as well, because AnOrderShows reads the cached seats.
        if (gatheredFor.Get() != controller) Gather(*controller);
        if (!FollowTutorial(*tutorial)) Idle(thinkInterval);
        return;
    }
    if (gatheredFor.Get() != controller) Gather(*controller);
    Kitchen k;
    Look(k);
    // The first job that returns true ends the turn, because its gesture ran frames and the
    // snapshot no longer holds. Tips and serving come before making, and burned food leaves before
    // cookers are loaded. Parts at hand go onto plates before new ones are begun. Throwing away
    // usable food comes last, when no other job found something to do. A new job must therefore
    // take its place by urgency and return true once it has acted.
    if (TakeATip(k) || Serve(k) || WorkTheSpits(k) || ThrowAwayBurned(k) || TakeOffTheCookers(k) || CookWhatIsReady(k) ||
        FetchPlatesFromSources(k) || RollWraps(k) || ChopOnTheBoards(k) || ToppingOnTheBoards(k) || ToppingWhereTheyLie(k) ||
        FillPlates(k) ||
        StartChopping(k) || TapWhatIsMissing(k) || FreeAHolder(k) || FreeABoard(k))
        return;
    Idle(thinkInterval);
}

bool KitchenBot::TakeATip(const Kitchen& k) {
    if (k.tips.empty()) return false;
    if (!ui.TapObject(&k.tips.front()->gameObject())) return false;
    ++stats.tipsTaken;
    return true;
}

bool KitchenBot::Serve(Kitchen& k) {
    for (const Order& order : k.orders) {
        DragAndDropItem* ready = nullptr;
        bool fromSource = false;
        // There is no break, so of several matching pieces the last one is served. Equals is asked
        // and not the plan, which lets a finished plate go to a customer other than the one it was
        // assigned to.
        for (const Piece& piece : order.plate ? k.plates : k.singles)
            if (!piece.cooking && CanPickUp(*piece.item) && order.item->Equals(piece.item)) ready = piece.item;
        if (!ready && !order.plate) {
            // A single order may also be served straight from a source; a plate order has to wait
            // for a plate on a station.
            DragAndDropItem* piece = TakeablePiece(order.kind);
            if (piece && order.item->Equals(piece)) ready = piece;
            fromSource = ready != nullptr;
        }
        if (!ready) continue;
        // Whether the customer took the item is judged by its effect: the earnings at the seat
        // changed, or the item is no longer active. A seat without a tip cell reads 0 both times,
        // which leaves the second test to decide.
        const int servedBefore = order.seat->tipCell ? order.seat->tipCell->inGameEarnings : 0;
        if (!Drag(ready, &order.seat->gameObject())) continue;
        const int servedAfter = order.seat->tipCell ? order.seat->tipCell->inGameEarnings : 0;
        if (servedAfter != servedBefore || !ready->isActiveAndEnabled()) {
            ++stats.served;
            if (fromSource) ++stats.servedFromSources;
            // Counts a served plate as made in the kitchen when a machine with a timer produces
            // that kind of plate.
            const auto makes = [&](const Deck& deck) {
                return dynamic_cast<SlotPreparedOneTapCell*>(deck.cell) && deck.food == ready->initialFoodTypeID;
            };
            if (order.plate && std::any_of(k.decks.begin(), k.decks.end(), makes)) ++stats.madePlatesServed;
        }
        // True even when the customer refused, since the drag ran frames and the snapshot is
        // stale. A drag that could not begin moves on to the next order instead.
        return true;
    }
    return false;
}

// A spit ready to turn is turned at once; one ready to slice is cut when its portions are
// wanted and a holder is free.
bool KitchenBot::WorkTheSpits(const Kitchen& k) {
    for (DonerMachine* spit : k.spits) {
        auto* ready = dynamic_cast<DonerMachine::ReadyState*>(spit->donerState.get());
        // A spit that is already being cut is left alone, so one cut is not disturbed by a second
        // stroke.
        if (!ready || ready->IsCutting()) continue;
        if (!ready->isSlice) {
            ++stats.spitTurns;
            return Swipe(&spit->gameObject(), {-1.0f, 0.0f});
        }
        const FoodTypeData food = spit->foodTypeID;
        // With two wanted as parts, one as a single and one lying ready, 2 + 1 - 1 = 2 portions
        // are lacking and the spit is cut. At 0 or below, or with no free holder in its group, it
        // waits and the next spit is looked at. Turning, by contrast, is done without asking for
        // orders.
        const int wanted = Count(k.wants.parts, food) + Count(k.wants.singles, food) - Count(k.have, food);
        bool room = false;
        if (const SlotUpgrader* group = spit->targetSlotParent.Get())
            for (const auto& cell : group->CellList())
                if (DragAndDropCell* holder = cell.Get(); holder && holder->isActiveAndEnabled() && !holder->HasItemOnIt())
                    room = true;
        if (wanted > 0 && room) {
            ++stats.spitCuts;
            return Swipe(&spit->gameObject(), {0.0f, -1.0f});
        }
    }
    return false;
}

bool KitchenBot::ThrowAwayBurned(const Kitchen& k) {
    DragAndDropCell* bin = garbage.Get();
    // A burned item whose drag cannot begin does not end the search; the next one is tried.
    for (DragAndDropItem* item : k.burned)
        if (bin && CanPickUp(*item) && Drag(item, &bin->gameObject())) {
            ++stats.thrownAway;
            return true;
        }
    return false;
}

// A plate that holds all its order wants before cooking but has still to be cooked goes to a
// free cooker, and so does a raw single item an order wants.
bool KitchenBot::CookWhatIsReady(const Kitchen& k) {
    for (const Assignment& a : k.wants.assigned) {
        const Piece* plate = a.plate;
        // Since later is a part of missing, equal sizes mean that nothing remains to be added
        // before cooking. Missing {C} with later {C} goes to the cooker, while missing {A, C} with
        // later {C} waits for the A.
        if (a.missing.size() != a.later.size() || a.order->rollable || !plate->raw || plate->cooking || plate->onCooker ||
            !CanPickUp(*plate->item))
            continue;
        if (PreparedItemCell* cooker = FreeCookerFor(k, plate->item->initialFoodTypeID))
            return Carry(plate->item, cooker, stats.toCookers);
    }
    Counts wanted = k.wants.singles;
    for (const Piece& single : k.singles) {
        const FoodTypeData food = single.item->initialFoodTypeID;
        if (!single.raw || single.cooking || single.onCooker || Count(wanted, food) <= 0 || !CanPickUp(*single.item)) continue;
        if (PreparedItemCell* cooker = FreeCookerFor(k, food)) return Carry(single.item, cooker, stats.toCookers);
    }
    return false;
}

// A cooked plate that still lacks the parts that go on after cooking leaves its cooker for a
// place no stack fills, where it takes them.
bool KitchenBot::TakeOffTheCookers(const Kitchen& k) {
    for (const Assignment& a : k.wants.assigned) {
        const Piece* plate = a.plate;
        if (a.missing.empty() || plate->raw || plate->cooking || !plate->onCooker || !CanPickUp(*plate->item)) continue;
        for (ItemHolderCell* holder : k.freeHolders) {
            const auto& accepts = holder->acceptedFoodTypeDatas;
            if (std::find(accepts.begin(), accepts.end(), plate->item->initialFoodTypeID) == accepts.end()) continue;
            // A holder that belongs to some deck is passed over: a plate parked there would take
            // the room that the deck needs for what it makes next.
            const bool stacked = std::any_of(k.decks.begin(), k.decks.end(), [&](const Deck& deck) {
                return std::find(deck.stations.begin(), deck.stations.end(), holder) != deck.stations.end();
            });
            if (!stacked) return Carry(plate->item, holder, stats.toHolders);
        }
    }
    return false;
}

// A plate that comes from a source with nothing to put in before cooking goes straight to a free
// cooker when an order wants one.
bool KitchenBot::FetchPlatesFromSources(const Kitchen& k) {
    for (const auto& [food, count] : k.wants.plates) {
        if (count <= 0) continue;
        DragAndDropItem* plate = TakeablePiece(food);
        // A piece without places is a plain food and does not belong here. If a place still takes
        // something before cooking, the plate must first lie on a station where FillPlates can
        // reach it.
        if (!plate || !PlateOf(plate->RootTransform()) || !Describe(plate, nullptr).empty.empty()) continue;
        if (PreparedItemCell* cooker = FreeCookerFor(k, food)) return Carry(plate, cooker, stats.toCookers);
    }
    return false;
}

bool KitchenBot::RollWraps(const Kitchen& k) {
    // The snapshot's empty list tells when the wrap is full. It must still be unrolled, or the
    // stroke would be repeated on a finished wrap.
    for (const Assignment& a : k.wants.assigned)
        if (a.order->rollable && !a.plate->rolled && a.plate->empty.empty() && a.plate->plate &&
            HitTestable(*a.plate->plate)) {
            ++stats.rolls;
            return Swipe(&a.plate->plate->gameObject(), {1.0f, -1.0f});
        }
    return false;
}

// A board that holds a choppable item is tapped until the item is chopped.
bool KitchenBot::ChopOnTheBoards(const Kitchen& k) {
    for (TapBoardCell* board : k.boards) {
        // Boards that are ready for taps belong to this job; ToppingOnTheBoards takes those that
        // hold a food but are not ready, so the two do not compete for one board.
        if (!board->tapBehaviour || !board->readyToStartTap || !HitTestable(*board)) continue;
        // The number is worked out once, before the loop: a tapAmount of 5 with a tapCounter of 2
        // gives three taps in this one turn. A tap that fails leaves the rest for a later turn and
        // lets the next jobs try.
        for (int taps = board->tapAmount - board->tapCounter; taps > 0; --taps)
            if (!TapObject(&board->gameObject())) return false;
        return true;
    }
    return false;
}

bool KitchenBot::FillPlates(Kitchen& k) {
    // Shared by the plates of this pass, so that a part whose drag failed for one plate is not
    // tried again for the next.
    std::vector<DragAndDropItem*> taken;
    for (const Assignment& a : k.wants.assigned) {
        const Piece* plate = a.plate;
        // On a cooker a plate may be filled only when that cooker is a delayed one and cooking has
        // not begun; elsewhere a plate that is not cooking will do.
        if (plate->cooking || (plate->onCooker && !plate->onDelayedCooker) || !plate->plate || !HitTestable(*plate->plate))
            continue;
        // A cooked plate takes only the parts that go on after cooking, a raw one only the others.
        if (!plate->raw && Preparable(*plate->item) && !a.order->rollable && plate->afterCooking.empty()) continue;
        // What can go on now is what is missing less what has to wait: missing {A, C} with later
        // {C} offers A. The toppings that the order wants in the part go along, so a bare piece is
        // not used where a topped one is due.
        for (const FoodTypeData& food : Missing(a.missing, a.later)) {
            DragAndDropItem* part = ReadyPart(k, food, taken, a.order->ToppingsOf(food));
            if (!part) continue;
            taken.push_back(part);
            if (Drag(part, &plate->plate->gameObject())) return true;
        }
    }
    return false;
}

// A free board takes a piece that chops into a part the orders lack.
bool KitchenBot::StartChopping(const Kitchen& k) {
    for (TapBoardCell* board : k.boards) {
        if (board->HasItemOnIt() || !HitTestable(*board)) continue;
        for (const auto& [food, count] : k.wants.parts) {
            // A piece on a board already counts as what it becomes, so a second board does not
            // begin the same part: with one wanted and one being chopped, nothing is left to
            // start. A piece from a source is tried before a cooked one from a station.
            if (count - Count(k.have, food) <= 0) continue;
            if (DragAndDropItem* piece = ChoppablePiece(food, *board)) return Carry(piece, board, stats.toBoards);
            if (DragAndDropItem* cooked = CookedChoppable(k, food, *board)) return Carry(cooked, board, stats.toBoards);
        }
    }
    return false;
}

// A cooked food lying on a station that the board chops into the food.
DragAndDropItem* KitchenBot::CookedChoppable(const Kitchen& k, FoodTypeData chopped, const TapBoardCell& board) const {
    // A piece that already lies on a board is passed over, or it would be carried from one board
    // to another.
    for (const Piece& single : k.singles) {
        const TapBehaviour* chops = single.item->gameObject().GetComponent<TapBehaviour>();
        // A food the board leaves as it is goes there only for the toppings an order wants in it.
        if (!chops || chops->KeepTheSameFoodType || !(chops->afterTapType == chopped) || !IsCooked(*single.item) || single.cooking ||
            !CanPickUp(*single.item) || dynamic_cast<TapBoardCell*>(single.station))
            continue;
        if (std::find(board.acceptedFoodTypeDatas.begin(), board.acceptedFoodTypeDatas.end(),
                      single.item->initialFoodTypeID) != board.acceptedFoodTypeDatas.end())
            return single.item;
    }
    return nullptr;
}

// A food on a board whose places wait for toppings gets them from their sources.
bool KitchenBot::ToppingOnTheBoards(const Kitchen& k) {
    for (TapBoardCell* board : k.boards) {
        if (!board->tapBehaviour || board->readyToStartTap) continue;
        DragAndDropItem* item = ItemOn(*board);
        PlateCell* places = item ? PlateOf(item->RootTransform()) : nullptr;
        // Places that are closed fail the hit test, and a topping dropped there would not reach
        // them.
        if (!places || !HitTestable(*places)) continue;
        for (const FoodTypeData& food : EmptyPlaces(*places))
            if (DragAndDropItem* topping = TakeablePiece(food); topping && Drag(topping, &places->gameObject())) {
                ++stats.toppings;
                return true;
            }
    }
    return false;
}

// A part an order wants with toppings in its own places gets them: where it lies when its places
// are open (a food topped while it cooks), else on a free board that opens them.
bool KitchenBot::ToppingWhereTheyLie(const Kitchen& k) {
    // Gives each order a piece of its own: when two orders want A with {C}, the first claims one A
    // and the second has to look at another. The entries are addresses into the singles of the
    // snapshot and are compared as such.
    std::vector<const Piece*> reserved;
    auto free = [&](const Piece& single) { return std::find(reserved.begin(), reserved.end(), &single) == reserved.end(); };
    for (const Order& order : k.orders) {
        const Piece* plate = nullptr;
        for (const Assignment& a : k.wants.assigned)
            if (a.order == &order) plate = a.plate;
        for (const auto& [food, toppings] : order.toppedParts) {
            // Parts that stay bare need no topping, and a part already on the assigned plate is
            // past this step.
            if (toppings.empty() || (plate && std::find(plate->contents.begin(), plate->contents.end(), food) !=
                                                  plate->contents.end()))
                continue;
            const Piece* done = nullptr;
            const Piece* toTop = nullptr;
            for (const Piece& single : k.singles) {
                if (!(single.item->initialFoodTypeID == food) || !single.places || !free(single)) continue;
                // An exact match is done and is left for FillPlates. A piece that holds a fitting
                // share, such as {C} of {C, D}, is remembered, but the search goes on in case a
                // finished one follows.
                if (Within(single.contents, toppings) && Within(toppings, single.contents)) {
                    done = &single;
                    break;
                }
                if (!toTop && Within(single.contents, toppings)) toTop = &single;
            }
            if (done) {
                reserved.push_back(done);
                continue;
            }
            if (!toTop) continue;
            reserved.push_back(toTop);
            if (dynamic_cast<TapBoardCell*>(toTop->station)) continue;  // the board's own turn
            // Places that answer the hit test are open, so the lacking toppings are dropped right
            // there. If none can be fetched, the piece stays where it is and is not moved to a
            // board.
            if (HitTestable(*toTop->places)) {
                for (const FoodTypeData& topping : Missing(toppings, toTop->contents))
                    if (DragAndDropItem* piece = TakeablePiece(topping); piece && Drag(piece, &toTop->places->gameObject())) {
                        ++stats.toppedWhereTheyLie;
                        return true;
                    }
                continue;
            }
            const auto* chops = toTop->item->gameObject().GetComponent<TapBehaviour>();
            // With its places closed the piece must go to a board, which needs a TapBehaviour, a
            // piece that is not cooking and a free board that accepts it.
            if (!chops || toTop->cooking || !CanPickUp(*toTop->item)) continue;
            for (TapBoardCell* board : k.boards)
                if (!board->HasItemOnIt() && HitTestable(*board) &&
                    std::find(board->acceptedFoodTypeDatas.begin(), board->acceptedFoodTypeDatas.end(), food) !=
                        board->acceptedFoodTypeDatas.end())
                    return Carry(toTop->item, board, stats.toBoards);
        }
    }
    return false;
}

bool KitchenBot::TapWhatIsMissing(const Kitchen& k) {
    for (const Deck& deck : k.decks) {
        const auto last = lastTap.find(&deck.cell->gameObject());
        // A station tapped at frame 100 is skipped up to frame 114 and considered again from 115.
        // Until the new item shows up in the count of what lies about, a second tap would order
        // one too many.
        if (last != lastTap.end() && stats.frames - last->second < kTapCooldownFrames) continue;
        if (deck.busy || !deck.Room()) continue;
        int missing = Count(k.wants.plates, deck.food);
        if (missing <= 0) {
            // The result may be negative, and that surplus counts against the chopped food: one
            // wanted with three lying gives -2, and a lack of two chopped ones brings it to 0, so
            // nothing is tapped.
            missing = Count(k.wants.singles, deck.food) + Count(k.wants.parts, deck.food) - Count(k.have, deck.food);
            // A food the board chops into another is also made for what the orders lack of that one.
            if (const std::optional<FoodTypeData> chopped = ChopsInto(deck.food))
                missing += std::max(0, Count(k.wants.singles, *chopped) + Count(k.wants.parts, *chopped) -
                                           Count(k.have, *chopped));
        }
        if (missing > 0 && Start(k, deck)) return true;
    }
    return false;
}

// What the board makes of the food, read from the food's template; none when it is not chopped.
std::optional<FoodTypeData> KitchenBot::ChopsInto(FoodTypeData food) const {
    const GamePlayController* controller = gatheredFor.Get();
    if (!controller) return std::nullopt;
    // Templates are keyed by the text form of the food. The first TapBehaviour found in the
    // template decides; a missing controller, template or behaviour gives no value, and the caller
    // then adds nothing.
    const auto found = controller->prefabDictinary.find(food.ToString());
    const GameObject* templ = found != controller->prefabDictinary.end() ? found->second.Get() : nullptr;
    if (!templ) return std::nullopt;
    const auto chops = templ->GetComponentsInChildren<TapBehaviour>(true);
    if (chops.empty()) return std::nullopt;
    return chops.front()->afterTapType;
}

// A machine started by a drop is fed what it accepts: a piece lying on a station (chopped on the
// board), else one from a source; failing both, a piece the board chops into one goes onto a free
// board.
bool KitchenBot::Start(const Kitchen& k, const Deck& deck) {
    // Without a feeder the machine is started by a tap. With one, the accepted foods must be
    // readable from an ItemHolderCell, or there is nothing the bot could choose to drop.
    if (!deck.feeder) return Tap(deck.cell);
    const auto* accepts = dynamic_cast<const ItemHolderCell*>(deck.feeder);
    if (!accepts) return false;
    for (const FoodTypeData& food : accepts->acceptedFoodTypeDatas) {
        DragAndDropItem* piece = nullptr;
        for (const Piece& single : k.singles)
            if (single.item->initialFoodTypeID == food && !single.cooking && CanPickUp(*single.item)) {
                piece = single.item;
                break;
            }
        if (!piece) piece = TakeablePiece(food);
        if (piece && Drag(piece, &deck.feeder->gameObject())) {
            // Recorded under the tap cell although the food fell on the feeder, because
            // TapWhatIsMissing looks up the cooldown by that cell.
            lastTap[&deck.cell->gameObject()] = stats.frames;
            ++stats.toFryers;
            return true;
        }
    }
    for (const FoodTypeData& food : accepts->acceptedFoodTypeDatas) {
        // A food that is already about, even one still on a board, is on its way to the machine,
        // so no second piece is chopped for it.
        if (Count(k.have, food) > 0) continue;
        for (TapBoardCell* board : k.boards) {
            if (board->HasItemOnIt() || !HitTestable(*board)) continue;
            if (DragAndDropItem* piece = ChoppablePiece(food, *board)) return Carry(piece, board, stats.toBoards);
        }
    }
    return false;
}

// With every holder of a stack taken and a plate of it wanted, a plate no order can use goes to
// the bin.
bool KitchenBot::FreeAHolder(const Kitchen& k) {
    DragAndDropCell* bin = garbage.Get();
    if (!bin) return false;
    for (const Deck& deck : k.decks) {
        // As long as the deck has room, a wanted plate can simply be made, so nothing needs to be
        // thrown away.
        if (Count(k.wants.plates, deck.food) <= 0 || deck.Room()) continue;
        for (const Piece& plate : k.plates)
            if (!plate.assigned && !plate.cooking && plate.item->initialFoodTypeID == deck.food && CanPickUp(*plate.item) &&
                std::find(deck.stations.begin(), deck.stations.end(), plate.station) != deck.stations.end() &&
                Drag(plate.item, &bin->gameObject())) {
                ++stats.thrownAway;
                return true;
            }
    }
    return false;
}

// A chopped part no order wants goes to the bin when the board is needed for another.
bool KitchenBot::FreeABoard(const Kitchen& k) {
    DragAndDropCell* bin = garbage.Get();
    if (!bin) return false;
    bool needed = false;
    // A board is needed when some part is short, as with two wanted and one lying about. Otherwise
    // the spare part may stay where it is.
    for (const auto& [food, count] : k.wants.parts)
        if (count - Count(k.have, food) > 0) needed = true;
    if (!needed) return false;
    for (TapBoardCell* board : k.boards) {
        DragAndDropItem* item = ItemOn(*board);
        // A board with a TapBehaviour still has work to do on its item, so that item is not spare
        // yet.
        if (!item || board->tapBehaviour || !CanPickUp(*item)) continue;
        // What an order wants or a drop machine accepts is kept, even when it blocks the board for
        // now.
        if (Count(k.wants.parts, item->initialFoodTypeID) > 0 || Feeds(k, item->initialFoodTypeID)) continue;
        if (Drag(item, &bin->gameObject())) {
            ++stats.thrownAway;
            return true;
        }
    }
    return false;
}

// Whether a machine started by a drop takes the food.
bool KitchenBot::Feeds(const Kitchen& k, FoodTypeData food) const {
    // A deck that is tapped has a null feeder, so the cast gives null and the deck is passed over.
    for (const Deck& deck : k.decks)
        if (const auto* accepts = dynamic_cast<const ItemHolderCell*>(deck.feeder))
            if (std::find(accepts->acceptedFoodTypeDatas.begin(), accepts->acceptedFoodTypeDatas.end(), food) !=
                accepts->acceptedFoodTypeDatas.end())
                return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Acting

bool KitchenBot::Tap(OneTapCell* station) {
    return station && TapObject(&station->gameObject());
}

bool KitchenBot::TapObject(GameObject* object) {
    if (!object || !ui.TapObject(object)) return false;
    // Stamped after the tap, so the frames that the tap itself used do not shorten the cooldown.
    lastTap[object] = stats.frames;
    ++stats.taps;
    return true;
}

bool KitchenBot::Drag(DragAndDropItem* item, GameObject* target) {
    // True means that the gesture was made, not that the target took the item; Serve and Carry
    // look at the outcome themselves. An object whose screen centre cannot be found ends the
    // attempt before the press.
    Vector2 from;
    Vector2 to;
    if (!item || !target || !engine::UiTestDriver::ScreenCenter(&item->gameObject(), from) ||
        !engine::UiTestDriver::ScreenCenter(target, to))
        return false;
    return DragBetween(from, to, item);
}

bool KitchenBot::DragBetween(Vector2 from, Vector2 to, DragAndDropItem* item) {
    ui.Press(from);
    // What the press really picked up decides, as another item may lie on top. If it is nothing or
    // the wrong one, the finger is lifted on the spot and no drag is counted. A null item, as the
    // tutorial passes, accepts whatever was picked up.
    DragAndDropItem* picked = DragAndDropItem::draggedItem.Get();
    Vector2 lifted;
    if (!picked || (item && picked != item) || !picked->RootTransform() ||
        !engine::UiTestDriver::ScreenCenter(picked->RootTransform(), lifted)) {
        ui.Release(from);
        return false;
    }
    // Remembered before the move, because after the release the parent is what tells a refused
    // item from an accepted one.
    GameObject* pickedFrom = picked->RootTransform()->parent();
    // A reference that notices destruction, since the target may destroy the item on release and a
    // plain pointer would then dangle.
    engine::Ref<DragAndDropItem> held(picked);
    // The item rides above the finger: the finger aims below the target by the same offset.
    const Vector2 aim = to - (lifted - from);
    // Equal steps from start to aim; with four steps the finger is at a quarter, a half, three
    // quarters and the end. Counting from 1 makes the last move land exactly on the aim.
    for (int step = 1; step <= dragSteps; ++step)
        ui.Move(from + (aim - from) * (static_cast<float>(step) / static_cast<float>(dragSteps)));
    ui.Release(aim);
    ++stats.drags;
    DragAndDropItem* after = held.Get();
    // An item that hangs under its former parent again went back, which counts as refused. The
    // answer is still true, because the frames have passed and the caller must look anew.
    if (after && after->isActiveAndEnabled() && after->RootTransform() && after->RootTransform()->parent() == pickedFrom)
        ++stats.refusedDrags;
    return true;
}

// A drag onto a station, counted when the station took the item.
bool KitchenBot::Carry(DragAndDropItem* item, DragAndDropCell* station, int& counter) {
    engine::Ref<DragAndDropItem> carried(item);
    if (!Drag(item, &station->gameObject())) return false;
    // Counted when the item now hangs under the root of the station. If the station used the item
    // up at once, the reference is empty and the counter stays as it was.
    if (carried && carried->RootTransform() && carried->RootTransform()->parent() == station->RootTransform()) ++counter;
    return true;
}

// A finger stroke of 40 px across the object, in two moves.
bool KitchenBot::Swipe(GameObject* target, Vector2 direction) {
    Vector2 from;
    if (!target || !engine::UiTestDriver::ScreenCenter(target, from)) return false;
    ui.Press(from);
    // The direction is not scaled to length 1, so the diagonal {1, -1} of RollWraps ends 40 px off
    // on both axes, about 57 px in a straight line.
    ui.Move(from + direction * 20.0f);
    ui.Move(from + direction * 40.0f);
    ui.Release(from + direction * 40.0f);
    ++stats.swipes;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Following a tutorial

namespace {

Vector2 OnScreen(const GameObject& object, engine::Vector3 world) {
    // The tutor keeps its stroke in world positions while the driver takes screen points. The
    // object serves to choose the camera, not the point.
    return engine::RectTransformUtility::WorldToScreenPoint(engine::RectTransformUtility::EventCameraFor(object), world);
}

// The hand is shown and, for a stroke, moving.
bool Pointing(const Tutor& tutor) { return tutor.IsTutorPointerActive(); }

}  // namespace

bool KitchenBot::AnOrderShows() const {
    for (const auto& entry : seats)
        if (const CustomerCell* seat = entry.Get();
            seat && seat->customerState == CustomerCell::StateOfTheCustomer::Waiting && !seat->GetExpectedItems().empty())
            return true;
    return false;
}

bool KitchenBot::FollowTutorial(GameTutorialManager& tutorial) {
    const TutorialState* step = tutorial.GetCurrentState();
    Tutor* tutor = tutorial.GetTutor();
    if (!step || !tutor) return false;
    // After an action at frame 200 the same step is left alone until frame 260, which gives the
    // game time to move on. If it does not, the gesture is repeated.
    if (step == actedOn && stats.frames - actedAt < kTutorialRetryFrames) return false;
    // The reading time starts when the step is first seen, not when the bot first tries to act on
    // it.
    if (step != shownStep) {
        shownStep = step;
        shownAt = stats.frames;
    }

    // A player who is to serve next goes on once the order to serve shows.
    const auto* next = dynamic_cast<const DragItemState*>(step->NextState);
    const bool servesNext = next && next->destinationSlotType == SlotType::Customer;
    bool acted = false;
    if (dynamic_cast<const TapContinueState*>(step)) {
        TapToContinue* area = tutor->tapToContinueObj.Get();
        // A step first seen at frame 400 is tapped from frame 430 on, provided the tutor has its
        // tap area active.
        acted = stats.frames - shownAt >= kReadingFrames && (!servesNext || AnOrderShows()) &&
                tutor->IsTapToContinueActive() && area && ui.TapObject(&area->gameObject());
    } else if (const auto* drag = dynamic_cast<const DragItemState*>(step)) {
        // A customer takes an item once the order shows, not while walking in.
        const bool waitsForCustomer =
            (drag->destinationSlotType == SlotType::Customer || servesNext) && !AnOrderShows();
        // The stroke's ends are used once the hand is active and its drag routine is running. With
        // a null item the bot drags whatever lies under the start of the stroke, as the step
        // itself has chosen it.
        if (Pointing(*tutor) && tutor->dragRoutine && !waitsForCustomer)
            acted = DragBetween(OnScreen(tutor->gameObject(), tutor->strokeSource),
                                OnScreen(tutor->gameObject(), tutor->strokeDestination), nullptr);
    } else if (dynamic_cast<const SwipeState*>(step) || dynamic_cast<const RollState*>(step)) {
        if (Pointing(*tutor) && tutor->dragRoutine) {
            // A swipe picks up no item, and DragBetween would take that for a failed press and let
            // go, so the driver's plain drag is used here.
            ui.Drag(OnScreen(tutor->gameObject(), tutor->strokeSource),
                    OnScreen(tutor->gameObject(), tutor->strokeDestination), dragSteps + 3);
            acted = true;
        }
    } else if (dynamic_cast<const OneTapCellState*>(step) || dynamic_cast<const TapBoardState*>(step) ||
               dynamic_cast<const TipState*>(step)) {
        if (TutorPointer* hand = tutor->tutorPointer.Get(); hand && Pointing(*tutor)) {
            // Taps where the hand is at this moment, so the bot needs no knowledge of which
            // station the step means.
            ui.Tap(OnScreen(hand->gameObject(), hand->transform().position()));
            acted = true;
        }
    }
    // Nothing is stamped without an action, so Think idles briefly and this step is tried again
    // without the 60 frame wait.
    if (!acted) return false;
    ++stats.tutorialActions;
    // The board takes tap after tap; every other step is done once its event came.
    actedOn = dynamic_cast<const TapBoardState*>(step) ? nullptr : step;
    actedAt = stats.frames;
    return true;
}
