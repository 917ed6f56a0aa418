/*
 * Resets the shared runtime and object pools on both sides of each test.
 */
#include "RuntimeFixture.h"

#include "engine/pool/ObjectPool.h"
#include "engine/util/Random.h"

void RuntimeFixture::SetUp() {
    engine::Runtime::Get().Reset();
    engine::ObjectPool::RemoveAll();
    assets = std::make_shared<engine::MemoryResourceLoader>();
    engine::Resources::SetLoader(assets);
    // A fixed seed gives each test the same random sequence.
    engine::Random::Seed(1);
}

void RuntimeFixture::TearDown() {
    engine::ObjectPool::RemoveAll();
    engine::Runtime::Get().Reset();
    engine::Resources::SetLoader(nullptr);
}
