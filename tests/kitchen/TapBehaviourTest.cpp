// A choppable item's tap data: its effects, its tap sound and its stage pictures.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/ui/Image.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/fixtures/MachineFixture.h"

// Attaches tap data to a Domates item and checks the three things it supplies: particle effects, a
// tap sound and board pictures. SetUp makes the item and keeps its root, under which tests hang
// effect and sound objects. AddTapData then adds the behaviour while the item is inactive, because
// effects are gathered when the item is switched on and the fields have to be filled by then.
class TapBehaviourTest : public MachineFixture {
protected:
    SpriteChangableItem* item = nullptr;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        item = MakeItem<SpriteChangableItem>(Domates, "domates");
        root = item->RootTransform();
    }
    // The chopped food defaults to Marul before setup runs, so a test's setup may still override
    // it. The returned behaviour is already awake.
    TapBehaviour* AddTapData(std::function<void(TapBehaviour&)> setup) {
        item->gameObject().SetActive(false);
        TapBehaviour* tap = item->gameObject().AddComponent<TapBehaviour>();
        tap->afterTapType = Marul;
        setup(*tap);
        item->gameObject().SetActive(true);
        return tap;
    }
};

TEST_F(TapBehaviourTest, TakesItsEffectsFromATapEffectChildOrKeepsItsOwn) {
    // With no child called "TapEffect" under the root, the list assigned in setup is kept as it
    // is.
    auto* own = engine::GameObject::Create("OwnEffect", root)->AddComponent<engine::ParticleSystem>();
    TapBehaviour* tap = AddTapData([own](TapBehaviour& t) { t.tapEffects = {own}; });
    ASSERT_EQ(tap->GetTapEffects().size(), 1u);
    EXPECT_EQ(tap->GetTapEffects()[0].Get(), own);

    engine::GameObject* effects = engine::GameObject::Create("TapEffect", root);
    auto* juice = effects->AddComponent<engine::ParticleSystem>();
    auto* seeds = engine::GameObject::Create("Seeds", effects)->AddComponent<engine::ParticleSystem>();
    // The child was added after the behaviour woke, so the item is switched off and on to make it
    // look again. The result replaces the old list: own is gone, and the child's own system comes
    // before the one nested in it.
    item->gameObject().SetActive(false);
    item->gameObject().SetActive(true);
    ASSERT_EQ(tap->GetTapEffects().size(), 2u);
    EXPECT_EQ(tap->GetTapEffects()[0].Get(), juice);
    EXPECT_EQ(tap->GetTapEffects()[1].Get(), seeds);
    EXPECT_TRUE(kitchen.controller->prefabDictinary.count(Marul.ToString())) << "the chopped food's pool exists";
}

TEST_F(TapBehaviourTest, PlaysItsOwnTapSoundOrTheVegetableOne) {
    AddSoundManager();
    auto* crunch = engine::GameObject::Create("Crunch", root)->AddComponent<engine::SoundEmitter>();
    crunch->eventName = "Tomato";
    TapBehaviour* tap = AddTapData([crunch](TapBehaviour& t) { t.ingredientTapSound = crunch; });
    tap->PlayTapStartSound();
    // Without a sound of its own the behaviour falls back to "OtherVeggie". The exact list below
    // also proves that each of the two calls posts a single event, in order.
    tap->ingredientTapSound = nullptr;
    tap->PlayTapStartSound();
    EXPECT_EQ(Sound().PostedEvents(), (std::vector<std::string>{"Tomato", "OtherVeggie"}));
}

TEST_F(TapBehaviourTest, ShowsAStagePictureAndIgnoresOneItDoesNotHave) {
    TapBehaviour* tap = AddTapData([](TapBehaviour& t) { t.OnBoardSprites = {engine::Sprite("d1"), engine::Sprite("d2")}; });
    // Indexes count from zero, so 1 selects the second picture, d2.
    tap->ApplyBoardSprite(1);
    EXPECT_EQ(item->CurrentSprite().name, "d2");
    // 2 equals the list size and -1 lies below it; both leave d2 in place, and the log is checked
    // for the first of them.
    tap->ApplyBoardSprite(2);
    tap->ApplyBoardSprite(-1);
    EXPECT_EQ(item->CurrentSprite().name, "d2");
    EXPECT_TRUE(Logs().Contains("TapBehaviour: Item has no board picture 2 of 2"));
}
