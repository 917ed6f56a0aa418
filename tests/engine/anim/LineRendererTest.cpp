// Lines keep the points they are given; trails record their object's way and forget it.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class LineRendererTest : public RuntimeFixture {};

TEST_F(LineRendererTest, ALineInItsObjectsSpaceIsDrawnWhereTheObjectIs) {
    GameObject* go = GameObject::Create("Line");
    go->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1.0f, 2.0f, 0.0f});
    line->SetPosition(5, {9.0f, 9.0f, 0.0f});  // out of range: ignored
    EXPECT_EQ(line->WorldPoints()[1].x, 1.0f);
    // The flag is read when the points are asked for, so the same stored point gives 1 in world
    // space and 10 + 1 = 11 once it counts from the object.
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPoints()[1].x, 11.0f);
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(LineRendererTest, ATrailRecordsEachMoveAndDropsPointsOlderThanItsTime) {
    GameObject* go = GameObject::Create("Cube");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    // The first round leaves the object at the origin and still yields a point; the next two add
    // one for each move.
    for (int i = 0; i < 3; ++i) {
        go->transform().SetPosition({float(i), 0.0f, 0.0f});
        Frame(0.1f);
    }
    ASSERT_EQ(trail->GetPoints().size(), 3u);
    Frame(0.1f);  // no move: no new point
    EXPECT_EQ(trail->GetPoints().size(), 3u);
    // The points date from 0.1, 0.2 and 0.3 s. At 0.6 s their ages are 0.5, 0.4 and 0.3 s, so just
    // the last is within 0.35 s.
    Frames(2, 0.1f);
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(trail->GetPoints()[0].position.x, 2.0f);
    go->SetActive(false);
    EXPECT_TRUE(trail->GetPoints().empty());
}

}  // namespace
