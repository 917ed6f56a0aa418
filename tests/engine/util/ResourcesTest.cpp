// Objects put under a path in code: the newest answers for the path, and one it replaced
// stays alive for whoever still holds it until everything is unloaded.
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/Resources.h"

using namespace engine;

namespace {

struct Probe {
    explicit Probe(int id, bool& gone) : id(id), gone(gone) {}
    ~Probe() { gone = true; }
    int id;
    bool& gone;
};

TEST(ResourcesTest, AReplacedObjectLivesUntilUnloadAll) {
    bool firstGone = false, secondGone = false;
    Probe* first = Resources::Add("Probes/One", std::make_unique<Probe>(1, firstGone));
    Probe* second = Resources::Add("Probes/One", std::make_unique<Probe>(2, secondGone));
    EXPECT_EQ(Resources::Load<Probe>("Probes/One"), second);
    EXPECT_FALSE(firstGone) << "a pool may still clone from the first";
    EXPECT_EQ(first->id, 1);

    Resources::UnloadAll();
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(Resources::Load<Probe>("Probes/One"), nullptr) << "no loader reads a probe";
}

}  // namespace
