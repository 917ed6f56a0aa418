#include "support/game/KitchenBot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GarbageCell.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/OneTapCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/TipCell.h"
#include "engine/ui/RectTransformUtility.h"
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

bool IsPlate(FoodTypeData food) { return food.foodTypePart1 == FoodType_Part1::Plate; }

bool IsBurned(const DragAndDropItem& item) { return item.currentTypeID.foodTypePart1 == FoodType_Part1::Garbage; }

bool IsCooked(const DragAndDropItem& item) {
    const auto* prepared = dynamic_cast<const PreparedItem*>(&item);
    return !prepared || prepared->isPrepared;
}

// A person can only pick up what the hit test finds.
bool CanPickUp(const DragAndDropItem& item) {
    const engine::Image* image = item.TargetImage();
    return item.isActiveAndEnabled() && image && image->raycastTarget;
}

PlateCell* PlateOf(const GameObject* root) {
    if (!root) return nullptr;
    for (const auto& child : root->Children())
        if (child->IsAlive() && child->activeSelf())
            if (PlateCell* plate = child->GetComponent<PlateCell>()) return plate;
    return nullptr;
}

// Whether every entry of part is in whole, counting repeats.
bool Within(std::vector<FoodTypeData> part, std::vector<FoodTypeData> whole) {
    for (const FoodTypeData& food : part) {
        auto it = std::find(whole.begin(), whole.end(), food);
        if (it == whole.end()) return false;
        whole.erase(it);
    }
    return true;
}

std::vector<FoodTypeData> Missing(const std::vector<FoodTypeData>& wanted, std::vector<FoodTypeData> have) {
    std::vector<FoodTypeData> missing;
    for (const FoodTypeData& food : wanted) {
        auto it = std::find(have.begin(), have.end(), food);
        if (it == have.end()) missing.push_back(food);
        else have.erase(it);
    }
    return missing;
}

}  // namespace

KitchenBot::KitchenBot(std::function<void()> step)
    : stepFrame(std::move(step)), ui([this] { Frame(); }) {}

void KitchenBot::Frame() {
    if (stepFrame) stepFrame();
    ++stats.frames;
}

void KitchenBot::Idle(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

bool KitchenBot::PlayLevel(long long maxFrames) {
    const long long end = stats.frames + maxFrames;
    while (stats.frames < end) {
        GamePlayController* controller = GamePlayController::Instance.Get();
        if (controller && controller->isGameFinished) return true;
        Think();
    }
    GamePlayController* controller = GamePlayController::Instance.Get();
    return controller && controller->isGameFinished;
}

// ---------------------------------------------------------------------------------------------
// Looking

void KitchenBot::Gather(GamePlayController& controller) {
    gatheredFor = &controller;
    seats.clear();
    tipSpots.clear();
    tapStations.clear();
    sources.clear();
    lastTap.clear();
    for (CustomerCell* seat : controller.GetComponentsInChildren<CustomerCell>(true)) seats.emplace_back(seat);
    for (TipCell* tip : controller.GetComponentsInChildren<TipCell>(true)) tipSpots.emplace_back(tip);
    for (OneTapCell* station : controller.GetComponentsInChildren<OneTapCell>(true)) tapStations.emplace_back(station);
    for (IngredientCell* source : controller.GetComponentsInChildren<IngredientCell>(true)) sources.emplace_back(source);
    garbage = controller.GetComponentInChildren<GarbageCell>(true);
}

DragAndDropItem* KitchenBot::ItemOn(const DragAndDropCell& station) {
    GameObject* root = station.RootTransform();
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        if (child.get() == &station.gameObject() || !child->IsAlive() || !child->activeSelf()) continue;
        if (DragAndDropItem* item = DragAndDropItem::GetMainItem(child.get())) return item;
    }
    return nullptr;
}

std::vector<FoodTypeData> KitchenBot::PlateContents(const PlateCell* plate) {
    std::vector<FoodTypeData> contents;
    if (plate)
        for (DragAndDropItem* placed : plate->GetPlacedItems()) contents.push_back(placed->CurrentTypeID());
    return contents;
}

KitchenBot::Kitchen KitchenBot::Look() const {
    Kitchen k;
    for (const auto& entry : seats) {
        CustomerCell* seat = entry.Get();
        if (!seat || seat->customerState != CustomerCell::StateOfTheCustomer::Waiting) continue;
        for (DragAndDropItem* item : seat->GetExpectedItems()) {
            Order order;
            order.seat = seat;
            order.item = item;
            order.patience = seat->waitingTimeLeft;
            if (const PlateCell* plate = PlateOf(item->RootTransform())) {
                order.plate = true;
                order.contents = PlateContents(plate);
            }
            k.orders.push_back(order);
        }
    }
    std::stable_sort(k.orders.begin(), k.orders.end(),
                     [](const Order& a, const Order& b) { return a.patience < b.patience; });

    for (const auto& entry : tapStations) {
        OneTapCell* station = entry.Get();
        if (!station || !station->isActiveAndEnabled()) continue;
        Deck deck;
        deck.cell = station;
        deck.food = station->foodTypeID;
        const SlotUpgrader* group = station->targetSlotToFill ? station->targetSlotToFill.Get() : station->targetSlotParent.Get();
        if (group)
            for (const auto& cell : group->CellList())
                if (DragAndDropCell* target = cell.Get(); target && target->isActiveAndEnabled())
                    deck.stations.push_back(target);
        for (DragAndDropCell* target : deck.stations) {
            DragAndDropItem* item = ItemOn(*target);
            if (IsPlate(deck.food)) {
                if (!item) {
                    if (!target->HasItemOnIt()) k.freeHolders.push_back(target);
                    continue;
                }
                PlateOnHolder plate;
                plate.item = item;
                plate.station = PlateOf(item->RootTransform());
                plate.contents = PlateContents(plate.station);
                k.plates.push_back(plate);
                continue;
            }
            if (!item) continue;
            if (IsBurned(*item)) {
                k.burned.push_back(item);
                continue;
            }
            k.cooking[item->initialFoodTypeID] += 1;
            if (IsCooked(*item) && CanPickUp(*item)) k.cooked.push_back(item);
        }
        k.decks.push_back(deck);
    }
    for (const auto& entry : tipSpots)
        if (TipCell* tip = entry.Get(); tip && tip->isActive && tip->isActiveAndEnabled()) k.tips.push_back(tip);
    return k;
}

const KitchenBot::Deck* KitchenBot::DeckFor(const Kitchen& k, FoodTypeData food) const {
    for (const Deck& deck : k.decks)
        if (deck.food == food) return &deck;
    return nullptr;
}

DragAndDropItem* KitchenBot::TakeablePiece(FoodTypeData food) const {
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

// ---------------------------------------------------------------------------------------------
// Deciding

void KitchenBot::Think() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller || controller->isGameFinished || DragAndDropItem::draggedItem) {
        Idle(thinkInterval);
        return;
    }
    if (auto* tutorial = dynamic_cast<GameTutorialManager*>(controller->tutorialManager.Get());
        tutorial && tutorial->isTutorialActive) {
        if (gatheredFor.Get() != controller) Gather(*controller);
        if (!FollowTutorial(*tutorial)) Idle(thinkInterval);
        return;
    }
    if (gatheredFor.Get() != controller) Gather(*controller);
    Kitchen k = Look();
    if (TakeATip(k) || Serve(k) || ThrowAwayBurned(k) || FillPlates(k) || TapWhatIsMissing(k) || FreeAHolder(k))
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
        if (order.plate) {
            for (const PlateOnHolder& plate : k.plates)
                if (CanPickUp(*plate.item) && order.item->Equals(plate.item)) ready = plate.item;
        } else {
            for (DragAndDropItem* item : k.cooked)
                if (order.item->Equals(item)) ready = item;
        }
        if (!ready) continue;
        const int servedBefore = order.seat->tipCell ? order.seat->tipCell->inGameEarnings : 0;
        if (!Drag(ready, &order.seat->gameObject())) continue;
        const int servedAfter = order.seat->tipCell ? order.seat->tipCell->inGameEarnings : 0;
        if (servedAfter != servedBefore || !ready->isActiveAndEnabled()) ++stats.served;
        return true;
    }
    return false;
}

bool KitchenBot::ThrowAwayBurned(const Kitchen& k) {
    DragAndDropCell* bin = garbage.Get();
    for (DragAndDropItem* item : k.burned)
        if (bin && CanPickUp(*item) && Drag(item, &bin->gameObject())) {
            ++stats.thrownAway;
            return true;
        }
    return false;
}

// Each plate order takes the plate on the holders that already holds most of what it wants
// and nothing it does not; the most urgent order chooses first.
bool KitchenBot::FillPlates(Kitchen& k) {
    std::vector<DragAndDropItem*> cooked = k.cooked;
    for (const Order& order : k.orders) {
        if (!order.plate) continue;
        PlateOnHolder* best = nullptr;
        for (PlateOnHolder& plate : k.plates)
            if (!plate.assigned && Within(plate.contents, order.contents) &&
                (!best || plate.contents.size() > best->contents.size()))
                best = &plate;
        if (!best) continue;
        best->assigned = true;
        for (const FoodTypeData& food : Missing(order.contents, best->contents)) {
            DragAndDropItem* part = nullptr;
            if (DeckFor(k, food)) {
                auto it = std::find_if(cooked.begin(), cooked.end(),
                                       [&](DragAndDropItem* item) { return item->initialFoodTypeID == food; });
                if (it != cooked.end()) {
                    part = *it;
                    cooked.erase(it);
                }
            } else {
                part = TakeablePiece(food);
            }
            if (part && best->station && CanPickUp(*best->item) && Drag(part, &best->station->gameObject())) return true;
        }
    }
    return false;
}

bool KitchenBot::TapWhatIsMissing(const Kitchen& k) {
    int platesWanted = 0;
    std::unordered_map<FoodTypeData, int> wanted;
    std::vector<bool> taken(k.plates.size(), false);
    for (const Order& order : k.orders) {
        if (!order.plate) {
            wanted[order.item->initialFoodTypeID] += 1;
            continue;
        }
        int best = -1;
        for (size_t i = 0; i < k.plates.size(); ++i)
            if (!taken[i] && Within(k.plates[i].contents, order.contents) &&
                (best < 0 || k.plates[i].contents.size() > k.plates[static_cast<size_t>(best)].contents.size()))
                best = static_cast<int>(i);
        std::vector<FoodTypeData> missing = order.contents;
        if (best >= 0) {
            taken[static_cast<size_t>(best)] = true;
            missing = Missing(order.contents, k.plates[static_cast<size_t>(best)].contents);
        } else {
            ++platesWanted;
        }
        for (const FoodTypeData& food : missing) wanted[food] += 1;
    }

    for (const Deck& deck : k.decks) {
        const auto last = lastTap.find(deck.cell);
        if (last != lastTap.end() && stats.frames - last->second < kTapCooldownFrames) continue;
        if (IsPlate(deck.food)) {
            if (platesWanted > 0 && !k.freeHolders.empty() && Tap(deck.cell)) return true;
            continue;
        }
        const auto want = wanted.find(deck.food);
        const auto have = k.cooking.find(deck.food);
        const int missing = (want == wanted.end() ? 0 : want->second) - (have == k.cooking.end() ? 0 : have->second);
        if (missing <= 0) continue;
        const bool room = std::any_of(deck.stations.begin(), deck.stations.end(),
                                      [](DragAndDropCell* station) { return !station->HasItemOnIt(); });
        if (room && Tap(deck.cell)) return true;
    }
    return false;
}

// With every holder taken and a plate wanted, a plate no order can use goes to the bin.
bool KitchenBot::FreeAHolder(const Kitchen& k) {
    DragAndDropCell* bin = garbage.Get();
    if (!bin || !k.freeHolders.empty()) return false;
    std::vector<bool> usable(k.plates.size(), false);
    int plateOrders = 0;
    for (const Order& order : k.orders) {
        if (!order.plate) continue;
        ++plateOrders;
        for (size_t i = 0; i < k.plates.size(); ++i)
            if (!usable[i] && Within(k.plates[i].contents, order.contents)) {
                usable[i] = true;
                break;
            }
    }
    if (plateOrders <= static_cast<int>(std::count(usable.begin(), usable.end(), true))) return false;
    for (size_t i = 0; i < k.plates.size(); ++i)
        if (!usable[i] && CanPickUp(*k.plates[i].item) && Drag(k.plates[i].item, &bin->gameObject())) {
            ++stats.thrownAway;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Acting

bool KitchenBot::Tap(OneTapCell* station) {
    if (!station || !ui.TapObject(&station->gameObject())) return false;
    lastTap[station] = stats.frames;
    ++stats.taps;
    return true;
}

bool KitchenBot::Drag(DragAndDropItem* item, GameObject* target) {
    Vector2 from;
    Vector2 to;
    if (!item || !target || !engine::UiTestDriver::ScreenCenter(&item->gameObject(), from) ||
        !engine::UiTestDriver::ScreenCenter(target, to))
        return false;
    return DragBetween(from, to, item);
}

bool KitchenBot::DragBetween(Vector2 from, Vector2 to, DragAndDropItem* item) {
    ui.Press(from);
    DragAndDropItem* picked = DragAndDropItem::draggedItem.Get();
    Vector2 lifted;
    if (!picked || (item && picked != item) || !picked->RootTransform() ||
        !engine::UiTestDriver::ScreenCenter(picked->RootTransform(), lifted)) {
        ui.Release(from);
        return false;
    }
    GameObject* pickedFrom = picked->RootTransform()->parent();
    engine::Ref<DragAndDropItem> held(picked);
    // The item rides above the finger: the finger aims below the target by the same offset.
    const Vector2 aim = to - (lifted - from);
    for (int step = 1; step <= dragSteps; ++step)
        ui.Move(from + (aim - from) * (static_cast<float>(step) / static_cast<float>(dragSteps)));
    ui.Release(aim);
    ++stats.drags;
    DragAndDropItem* after = held.Get();
    if (after && after->isActiveAndEnabled() && after->RootTransform() && after->RootTransform()->parent() == pickedFrom)
        ++stats.refusedDrags;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Following a tutorial

namespace {

Vector2 OnScreen(const GameObject& object, engine::Vector3 world) {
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
    if (step == actedOn && stats.frames - actedAt < kTutorialRetryFrames) return false;

    bool acted = false;
    if (dynamic_cast<const TapContinueState*>(step)) {
        TapToContinue* area = tutor->tapToContinueObj.Get();
        acted = tutor->IsTapToContinueActive() && area && ui.TapObject(&area->gameObject());
    } else if (const auto* drag = dynamic_cast<const DragItemState*>(step)) {
        // A customer takes an item once the order shows, not while walking in.
        const bool waitsForCustomer = drag->destinationSlotType == SlotType::Customer && !AnOrderShows();
        if (Pointing(*tutor) && tutor->dragRoutine && !waitsForCustomer)
            acted = DragBetween(OnScreen(tutor->gameObject(), tutor->strokeSource),
                                OnScreen(tutor->gameObject(), tutor->strokeDestination), nullptr);
    } else if (dynamic_cast<const SwipeState*>(step) || dynamic_cast<const RollState*>(step)) {
        if (Pointing(*tutor) && tutor->dragRoutine) {
            ui.Drag(OnScreen(tutor->gameObject(), tutor->strokeSource),
                    OnScreen(tutor->gameObject(), tutor->strokeDestination), dragSteps + 3);
            acted = true;
        }
    } else if (dynamic_cast<const OneTapCellState*>(step) || dynamic_cast<const TapBoardState*>(step) ||
               dynamic_cast<const TipState*>(step)) {
        if (TutorPointer* hand = tutor->tutorPointer.Get(); hand && Pointing(*tutor)) {
            ui.Tap(OnScreen(hand->gameObject(), hand->transform().position()));
            acted = true;
        }
    }
    if (!acted) return false;
    ++stats.tutorialActions;
    // The board takes tap after tap; every other step is done once its event came.
    actedOn = dynamic_cast<const TapBoardState*>(step) ? nullptr : step;
    actedAt = stats.frames;
    return true;
}
