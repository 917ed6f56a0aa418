#pragma once
// The turning fortune wheel. A spin draws a slice by weight, turns the wheel four times round
// in four seconds to rest on it, and pays the slice's row of the prize table times the spin's
// multiplier. The weights are skewed by the saved balance of what the wheel paid out against
// what it was paid: a player ahead gets fewer winning slices, a player behind more.
#include <vector>

#include "data/Prize.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

class FortuneSlice;
class MultiplierTextAnim;

class FortuneWheelRotater : public engine::Component {
public:
    using OnStopRotationDelegate = engine::Event<>;

    OnStopRotationDelegate OnStopRotation;
    float coinValue = 0.0f;
    int diamondValue = 1500;
    int ticketValue = 50;
    int coinThreshold = 7500;
    int initialWinProbability = 0;
    int initialLossProbability = 0;
    std::vector<engine::Ref<FortuneSlice>> fortuneSlices;
    float totalProbability = 0.0f;
    engine::Ref<MultiplierTextAnim> multiplierText;

    engine::Routine Spin(int multiplier);
    engine::Routine RotateFortuneWheel(int fullRotationCount, float totalTime, int partId, int totalPartCount);
    int RandomPartSelectionWithPercentage() const;
    void SetInitialProbabilities();
    void ResetFortuneSlices();
    float CalculateSliceProbabilityDelta(float winRatio, float initialSliceProbability, Prize::Type sliceType) const;
    void IncreaseWinChanceEveryDay();
    // The wheel's angle at which slice partId (1-based) rests under the pointer.
    static float TargetAngle(int fullRotationCount, int partId, int totalPartCount);

    void Awake() override;
    void Start() override;
    void Configure(const engine::FieldReader& fields) override;

private:
    // Row i of the prize table when it can be drawn; none for a missing row or a weight of 0.
    const Prize* Row(size_t index) const;
    void Pay(int partId, int multiplier);
};
