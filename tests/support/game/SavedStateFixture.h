#pragma once
// A clean saved state for each test: a fresh preference store file, a fixed clock (UTC+3),
// content from memory, captured log lines and the class-level state of the data layer reset.
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "engine/util/Clock.h"
#include "engine/util/LogCapture.h"

class SavedStateFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // 2024-03-15 10:20:30 UTC; local time is three hours ahead.
    static constexpr int64_t kOffsetTicks = 3LL * 3600 * 10'000'000;
    static int64_t NowUtcTicks();

    // A small map: foods Food_0, Food_1, Drink_0, Plate_0; slots Cooker_0, DrinkMachine,
    // PlateSlot (start level 2); interiors CustomerTime_0, TipAmount_0; levelCount levels.
    void AddFixtureMap(int mapID, int levelCount = 3, const std::string& folder = "");
    // Reads the shipped assets folder instead of memory.
    void UseShippedAssets();

    engine::LogCapture& Logs() { return *logs; }
    std::shared_ptr<engine::FakeClock> clock;
    std::string folder;

private:
    std::unique_ptr<engine::LogCapture> logs;
};
