#pragma once
// A clean runtime for presentation tests: a fresh preference store, a recording sound
// backend, the localization package reset and captured log lines.
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/util/LogCapture.h"

class PresentationFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a shipped asset ("Sound/Food_Game.json") into the memory assets under its
    // resource path (no extension).
    void AddShippedAsset(const std::string& fileBelowAssets);

    engine::RecordingSoundBackend& Sound() { return *recorder; }
    engine::LogCapture& Logs() { return *logs; }

    std::shared_ptr<engine::RecordingSoundBackend> recorder;
    std::string folder;

private:
    std::unique_ptr<engine::LogCapture> logs;
};
