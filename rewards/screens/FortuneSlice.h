#pragma once
// One slice of the fortune wheel: its coin, diamond and ticket texts, each shown only for an
// amount above 0, and the running total of the draw weights up to and including it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FortuneSlice : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> textsOfSlice;  // coins, diamonds, tickets
    float cumulativeProbability = 0.0f;
    float ownProbability = 0.0f;  // this slice's effective weight

    const std::vector<engine::Ref<engine::Text>>& TextsOfSlice() const { return textsOfSlice; }
    float CumulativeProbability() const { return cumulativeProbability; }

    void SetCoin(int amount) { SetAmount(0, amount); }
    void SetDiamond(int amount) { SetAmount(1, amount); }
    void SetTicket(int amount) { SetAmount(2, amount); }

    void Awake() override;

private:
    void SetAmount(size_t text, int amount);
};
