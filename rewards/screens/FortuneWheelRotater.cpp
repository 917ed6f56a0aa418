/*
 * Draws a slice by weight, turns the wheel to it and pays its prize, while a running balance
 * shifts the odds. Slice i belongs to row i of the prize table; slice numbers passed between the
 * spin methods count from 1. Awake may lower the saved balance, then Start loads it, sums the
 * table's winning and losing weights and gives each slice its weight and running total. Spin draws
 * from those totals, and after paying it rebuilds them from the new balance and saves that balance
 * for the next session.
 */
#include "rewards/screens/FortuneWheelRotater.h"

#include <algorithm>
#include <cmath>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "presentation/MultiplierTextAnim.h"
#include "presentation/SoundManagerWwise.h"
#include "rewards/RewardWallet.h"
#include "rewards/screens/FortuneSlice.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(FortuneWheelRotater);

using engine::DateTime;

namespace {

// Gives null when the data manager or its prize list is missing. The rows stay owned by the list.
const std::vector<std::shared_ptr<Prize>>* Prizes() {
    CommonDataManager* data = CommonDataManager::Instance.Get();
    if (!data || !data->PrizeList()) return nullptr;
    return &data->PrizeList()->listOfPrizes;
}

}  // namespace

void FortuneWheelRotater::Configure(const engine::FieldReader& fields) {
    fields.Read("diamondValue", diamondValue);
    fields.Read("ticketValue", ticketValue);
    fields.Read("coinThreshold", coinThreshold);
    if (fields.Has("multiplierText")) multiplierText = fields.ReadComponent<MultiplierTextAnim>("multiplierText");
}

void FortuneWheelRotater::Awake() {
    fortuneSlices.clear();
    for (FortuneSlice* slice : GetComponentsInChildren<FortuneSlice>(true)) fortuneSlices.emplace_back(slice);
    // This must happen before Start, which reads the saved balance into coinValue.
    IncreaseWinChanceEveryDay();
}

void FortuneWheelRotater::Start() {
    coinValue = SaveManager::GetFortuneCoinValue();
    // The sums of winning and losing weight must exist before the slices are weighted, since each
    // shift is computed from them.
    SetInitialProbabilities();
    ResetFortuneSlices();
}

// ---------------------------------------------------------------------------------------------
// Weights

void FortuneWheelRotater::IncreaseWinChanceEveryDay() {
    // Once 24 hours have passed since the saved bonus date, a balance above the threshold is cut
    // to half of it. With the default 7500, a saved 9000 becomes 3750, so the ratio falls from 1
    // to 0.5 and winning rows get back half their weight instead of none.
    const DateTime lastBonus = DateTime::FromBinary(SaveManager::GetDailyBonusDate());
    if ((DateTime::Now() - lastBonus).TotalMinutes() < 1440.0) return;
    if (SaveManager::GetFortuneCoinValue() <= static_cast<float>(coinThreshold)) return;
    SaveManager::SaveFortuneCoinValue(static_cast<float>(coinThreshold / 2));
}

const Prize* FortuneWheelRotater::Row(size_t index) const {
    const auto* prizes = Prizes();
    if (!prizes || index >= prizes->size() || !(*prizes)[index]) return nullptr;
    const Prize* row = (*prizes)[index].get();
    return row->percantageOfChance > 0 ? row : nullptr;
}

void FortuneWheelRotater::SetInitialProbabilities() {
    initialWinProbability = 0;
    initialLossProbability = 0;
    const auto* prizes = Prizes();
    if (!prizes) {
        engine::Log::Warning("FortuneWheelRotater: no prize table");
        return;
    }
    for (size_t i = 0; i < prizes->size(); ++i) {
        const Prize* row = Row(i);
        if (!row) {
            engine::Log::Warning(engine::Format("FortuneWheelRotater: prize row {0} has no weight and is left out", i));
            continue;
        }
        (row->type == Prize::Type::WIN ? initialWinProbability : initialLossProbability) += row->percantageOfChance;
    }
    if (fortuneSlices.size() > prizes->size())
        engine::Log::Warning(engine::Format("FortuneWheelRotater: {0} slices but {1} prize rows; the slices without a row are left out",
                                            fortuneSlices.size(), prizes->size()));
}

void FortuneWheelRotater::ResetFortuneSlices() {
    // The clamp keeps weights from going negative: at a ratio of 1 winning rows are already down
    // to 0. A threshold of 0 means no skew and avoids the division.
    const float ratio = coinThreshold != 0 ? std::clamp(coinValue / static_cast<float>(coinThreshold), -1.0f, 1.0f) : 0.0f;
    totalProbability = 0.0f;
    for (size_t i = 0; i < fortuneSlices.size(); ++i) {
        FortuneSlice* slice = fortuneSlices[i].Get();
        if (!slice) continue;
        const Prize* row = Row(i);
        float weight = 0.0f;
        if (row) {
            const float p = static_cast<float>(row->percantageOfChance);
            weight = p + CalculateSliceProbabilityDelta(ratio, p, row->type);
        }
        totalProbability += weight;
        slice->SetCoin(row ? row->goldCount : 0);
        slice->SetDiamond(row ? row->diamondCount : 0);
        slice->SetTicket(row ? row->ticketCount : 0);
        slice->ownProbability = weight;
        // A slice without a row adds nothing and repeats the total before it, so the totals never
        // fall from one slice to the next.
        slice->cumulativeProbability = totalProbability;
    }
}

// A player ahead (ratio above 0) loses winning weight to the losing rows in proportion to
// their weights; a player behind the other way round. The total stays the same. Without any
// winning or losing weight there is nothing to move.
float FortuneWheelRotater::CalculateSliceProbabilityDelta(float winRatio, float initialSliceProbability,
                                                          Prize::Type sliceType) const {
    // Take winning weight 40, losing weight 60 and a ratio of 0.5. A winning row of 10 loses 5 and
    // a losing row of 30 gains 0.5 * 40 * 30 / 60 = 10, which moves 20 in all. At -0.5 the same
    // rows change by +7.5 and -15, moving 30 the other way.
    const float win = static_cast<float>(initialWinProbability);
    const float loss = static_cast<float>(initialLossProbability);
    if (winRatio == 0.0f || win <= 0.0f || loss <= 0.0f) return 0.0f;
    const bool isWin = sliceType == Prize::Type::WIN;
    if (winRatio > 0.0f) return isWin ? -winRatio * initialSliceProbability : winRatio * win * initialSliceProbability / loss;
    return isWin ? -winRatio * loss * initialSliceProbability / win : winRatio * initialSliceProbability;
}

// The first slice whose running total reaches the draw; a slice of no weight is never drawn.
int FortuneWheelRotater::RandomPartSelectionWithPercentage() const {
    // With running totals 10, 10 and 40, a draw of 25 gives slice 3. The second slice has no
    // weight of its own and is passed over. The result counts from 1, leaving 0 to mean that
    // nothing could be drawn.
    const float x = engine::Random::Range(0.0f, totalProbability);
    for (size_t i = 0; i < fortuneSlices.size(); ++i) {
        const FortuneSlice* slice = fortuneSlices[i].Get();
        if (slice && slice->ownProbability > 0.0f && slice->cumulativeProbability >= x) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Spin

engine::Routine FortuneWheelRotater::Spin(int multiplier) {
    engine::Ref<FortuneWheelRotater> self(this);
    // The result is fixed before the wheel moves; the turning only shows it.
    const int id = RandomPartSelectionWithPercentage();
    if (id == 0) {
        engine::Log::Warning("FortuneWheelRotater: no slice can be drawn");
        // The stop event is raised here too, because it is what unlocks the menu's buttons.
        OnStopRotation.Invoke();
        co_return;
    }
    co_await RotateFortuneWheel(4, 4.0f, id, static_cast<int>(fortuneSlices.size()));
    if (!self) co_return;
    OnStopRotation.Invoke();
    Pay(id, multiplier);
    if (MultiplierTextAnim* label = multiplierText.Get()) label->StartCloseCallEffect("x" + std::to_string(multiplier));
    // The rebuild has to follow Pay, so that the next draw is weighted by a balance that includes
    // this prize.
    ResetFortuneSlices();
    engine::Log::Info("Coin Value: " + engine::Format("{0}", coinValue));
    SaveManager::SaveFortuneCoinValue(coinValue);
}

void FortuneWheelRotater::Pay(int partId, int multiplier) {
    const Prize* row = Row(static_cast<size_t>(partId - 1));
    if (!row) return;
    const std::string item = engine::Format("Slice_{0:D2}", partId);
    if (row->goldCount > 0) {
        const int amount = row->goldCount * multiplier;
        coinValue += static_cast<float>(amount);
        RewardWallet::AddAndSaveMoney(MoneyType::Coin, amount);
        AnalyticsBroadcaster::LogEarnVirtualCurrency("Fortune_Wheel", item, "Coin", static_cast<float>(amount));
    }
    if (row->diamondCount > 0) {
        const int amount = row->diamondCount * multiplier;
        // The balance is kept in coins, so other prizes are converted: 2 diamonds at multiplier 3
        // pay 6 diamonds and, at the default value of 1500, add 9000. Tickets are converted the
        // same way with ticketValue.
        coinValue += static_cast<float>(amount * diamondValue);
        RewardWallet::AddAndSaveMoney(MoneyType::Diamond, amount);
        AnalyticsBroadcaster::LogEarnVirtualCurrency("Fortune_Wheel", item, "Diamond", static_cast<float>(amount));
    }
    if (row->ticketCount > 0) {
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent("UI_Ticket_Win");
        const int tickets = row->ticketCount * multiplier;
        coinValue += static_cast<float>(tickets * ticketValue);
        SaveManager::AddTickets(tickets);
        AnalyticsBroadcaster::LogEarnVirtualCurrency("Fortune_Wheel", item, "Ticket", static_cast<float>(tickets));
    }
}

float FortuneWheelRotater::TargetAngle(int fullRotationCount, int partId, int totalPartCount) {
    // Slice 3 of 8 with 4 full turns gives -(90 + 1440) = -1530.
    return -(360.0f * static_cast<float>(partId - 1) / static_cast<float>(totalPartCount) +
             360.0f * static_cast<float>(fullRotationCount));
}

// Eases out from the wheel's current turn (taken in 0..360) to the absolute target; ends as
// soon as the time is up, without a further step.
engine::Routine FortuneWheelRotater::RotateFortuneWheel(int fullRotationCount, float totalTime, int partId,
                                                        int totalPartCount) {
    engine::Ref<FortuneWheelRotater> self(this);
    // After a stop at -1530 the start becomes 270, so drawing the same slice again turns the wheel
    // by 1800 degrees. Without this reduction start and target would be equal and it would not
    // move.
    float source = std::fmod(transform().localRotationZ, 360.0f);
    if (source < 0.0f) source += 360.0f;
    const float target = TargetAngle(fullRotationCount, partId, totalPartCount);
    float elapsed = 0.0f;
    while (elapsed < totalTime) {
        const float t = elapsed / totalTime;
        // Fast at first and slowing to a halt: half the time covers 0.75 of the way. At 60 frames
        // per second the last step drawn has t near 0.996, about 0.03 degrees short of the target
        // on a turn of 1800.
        const float eased = t * (2.0f - t);
        transform().localRotationZ = source + eased * (target - source);
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
        if (!self) co_return;
    }
}
