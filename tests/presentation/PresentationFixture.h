#pragma once
// A clean runtime for presentation tests: a fresh preference store, a recording sound
// backend, the localization package reset and captured log lines.
#include <memory>
#include <string>

#include "GameStateFixture.h"

class PresentationFixture : public GameStateFixture {
protected:
    PresentationFixture() : GameStateFixture("presentation_tests") {}
    void SetUp() override;
    void TearDown() override;

    // Copies a shipped asset ("Sound/Food_Game.json") into the memory assets under its
    // resource path (no extension).
    void AddShippedAsset(const std::string& fileBelowAssets);
};
