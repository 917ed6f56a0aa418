// Component searches and casts by type number: classes, interfaces beside the component base,
// final classes, and components made inside another library of the game.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeId.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

using namespace engine;

namespace {

struct IScored {
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};
struct Base : Component {
    int padding[3] = {};  // keeps the interface part away from the start of the object
};
// The interface is its second base, so a cast to it moves the pointer.
struct Scored : Base, IScored {
    int Score() const override { return 7; }
};
struct Plain final : Component {};

class ComponentCastTest : public RuntimeFixture {};

TEST_F(ComponentCastTest, InterfacesAndBasesAreFoundAtTheirOwnAddress) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Plain>();
    auto* scored = go->AddComponent<Scored>();
    // Twice: the first answer is worked out, the second read back.
    for (int round = 0; round < 2; ++round) {
        IScored* asInterface = go->GetComponent<IScored>();
        ASSERT_NE(asInterface, nullptr) << "round " << round;
        EXPECT_EQ(asInterface, static_cast<IScored*>(scored));
        EXPECT_NE(static_cast<void*>(asInterface), static_cast<void*>(scored));
        EXPECT_EQ(asInterface->Score(), 7);
        EXPECT_EQ(go->GetComponent<Base>(), scored);
        EXPECT_EQ(go->GetComponent<Scored>(), scored);
        EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
    }
    EXPECT_EQ(ComponentCast<IScored>(go->GetComponent<Plain>()), nullptr);
    EXPECT_EQ(ComponentCast<Base>(go->GetComponent<Plain>()), nullptr);
}

TEST_F(ComponentCastTest, AnAnswerBelongsToTheComponentsOwnClass) {
    // A Base that is not Scored, asked after a Scored was: its own answer is none.
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Scored>();
    ASSERT_NE(first->GetComponent<IScored>(), nullptr);
    GameObject* second = GameObject::Create("Second");
    auto* base = second->AddComponent<Base>();
    EXPECT_EQ(second->GetComponent<IScored>(), nullptr);
    EXPECT_EQ(second->GetComponent<Base>(), base);
    EXPECT_EQ(second->GetComponent<Scored>(), nullptr);
}

TEST_F(ComponentCastTest, AComponentMadeWithoutItsClassKnownStillTellsItsNumber) {
    GameObject* go = GameObject::Create("Go");
    Component* added = go->AddComponentInstance(std::make_unique<Scored>());
    EXPECT_EQ(added->TypeId(), TypeIdOf<Scored>());
    EXPECT_NE(TypeIdOf<Scored>(), TypeIdOf<Base>());
    EXPECT_EQ(go->GetComponent<IScored>(), static_cast<IScored*>(static_cast<Scored*>(added)));
}

TEST_F(ComponentCastTest, ComponentsMadeInsideTheEngineLibraryAreFoundFromHere) {
    // Made by the engine library's own factory: its type number was given there.
    std::unique_ptr<Component> made = ComponentRegistry::Create("Image");
    ASSERT_NE(made, nullptr);
    GameObject* go = GameObject::Create("Go");
    Component* image = go->AddComponentInstance(std::move(made));
    EXPECT_EQ(image->TypeId(), TypeIdOf<Image>());
    EXPECT_EQ(go->GetComponent<Image>(), image);
    EXPECT_EQ(go->GetComponent<Graphic>(), image);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
}

}  // namespace
