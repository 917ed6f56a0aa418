/*
 * Tests derive from this, fill Assets() and advance time through Frame or Frames, which step the
 * one platform member.
 */
#pragma once
// A clean headless runtime for each test, with resources from memory.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "platform/headless/HeadlessPlatform.h"

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::MemoryResourceLoader& Assets() { return *assets; }
    void Frame(float dt = 0.1f) { platform.Step(dt); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) platform.Step(dt);
    }

    engine::HeadlessPlatform platform{0.1f};
    // Null until SetUp runs, so Assets() must not be called from a derived constructor.
    std::shared_ptr<engine::MemoryResourceLoader> assets;
};
