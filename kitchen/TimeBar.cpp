/*
 * Turns the remaining waiting time into a share and shows it as the fill and the colour of an
 * image. Awake must have found that image, otherwise SetTime does nothing. Configure reads the two
 * end colours as channel lists or as engine colours and keeps the defaults where a field is absent
 * or unusable.
 */
#include "kitchen/TimeBar.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(TimeBar);

namespace {
// Limits the value to 0..255 before the cast, which would be undefined for a float out of range,
// and cuts the fraction.
uint8_t Channel(float value) { return static_cast<uint8_t>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value)); }
}  // namespace

void TimeBar::Awake() { orderTimeImage = GetComponent<engine::Image>(); }

void TimeBar::Configure(const engine::FieldReader& fields) {
    ReadColor32(fields, "colorFull", colorFull);
    ReadColor32(fields, "colorEmpty", colorEmpty);
}

Color32 TimeBar::Lerp(Color32 a, Color32 b, float t) {
    // A waiting time of 0 gives no number here; it reads as an empty bar.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // The channels are subtracted as int, so a falling channel works too: from 255 to 0 at t =
    // 0.25 gives 191.25, cut to 191.
    auto mix = [t](uint8_t from, uint8_t to) {
        return Channel(static_cast<float>(from) + static_cast<float>(to - from) * t);
    };
    return Color32(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

void TimeBar::SetTime(float timeValue, float customerWaitingTime) {
    engine::Image* image = orderTimeImage.Get();
    if (!image) return;
    float t = timeValue / customerWaitingTime;
    // Written as a negated test so that NaN, the result of 0 / 0, fails it as well and becomes 0.
    // With 15 of 60 seconds left, t is 0.25.
    if (!(t >= 0.0f)) t = 0.0f;
    const Color32 c = Lerp(colorEmpty, colorFull, t);
    image->color = engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    image->SetFillAmount(t);
}

bool TimeBar::ReadColor32(const engine::FieldReader& fields, const std::string& key, Color32& out) {
    if (!fields.Has(key)) return false;
    std::vector<int> channels;
    // A list that cannot be read as whole numbers falls through to the colour reader below. Three
    // channels mean full opacity, and out is untouched on failure.
    if (fields.Raw()[key].is_array() && fields.Read(key, channels)) {
        if (channels.size() != 3 && channels.size() != 4) {
            engine::Log::Error("TimeBar: " + fields.Source() + " field '" + key + "' needs 3 or 4 channels");
            return false;
        }
        auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
        out = Color32(clamp(channels[0]), clamp(channels[1]), clamp(channels[2]),
                      channels.size() == 4 ? clamp(channels[3]) : 255);
        return true;
    }
    engine::Color color;
    if (!fields.Read(key, color)) return false;
    // Adding 0.5 before Channel cuts the fraction rounds to the nearest value: 0.5 becomes 127.5,
    // then 128.
    out = Color32(Channel(color.r * 255.0f + 0.5f), Channel(color.g * 255.0f + 0.5f), Channel(color.b * 255.0f + 0.5f),
                  Channel(color.a * 255.0f + 0.5f));
    return true;
}
