#pragma once
// A customer's patience bar: filled by the share of patience left and coloured from
// colorEmpty (none left) to colorFull (all left).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/Color32.h"

namespace engine {
class Image;
}

class TimeBar : public engine::Component {
public:
    Color32 colorFull{255, 255, 255, 255};
    Color32 colorEmpty{255, 255, 255, 255};
    engine::Ref<engine::Image> orderTimeImage;

    // timeValue seconds left of customerWaitingTime.
    void SetTime(float timeValue, float customerWaitingTime);

    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;

    // The per-channel blend from a (t = 0) to b (t = 1), t clamped to 0..1, each channel cut
    // to a whole value.
    static Color32 Lerp(Color32 a, Color32 b, float t);
    // [r, g, b, a] of 0..255, or "#RRGGBB(AA)"; false (logged by the reader) otherwise.
    static bool ReadColor32(const engine::FieldReader& fields, const std::string& key, Color32& out);
};
