/*
 * Loads scenes and templates from JSON text that the tests add to the fixture's assets, and checks
 * the objects that come out. A component type takes part once it is registered under the name that
 * the data gives as "type"; its Configure then draws its fields from a FieldReader. Data that
 * cannot be used should cost a log line and a default or a left-out part, but not the load. The
 * counter of configured components is static, so the test that reads it zeroes it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

// Takes one field of each kind the tests need. A field that is missing or unusable leaves the
// member as it was, so the initialisers here are the defaults that the tests expect.
struct Seat : Component {
    float patience = 0.0f;
    std::string food;
    Ref<GameObject> tip;
    Color color;
    std::vector<int> steps;
    void Configure(const FieldReader& f) override {
        f.Read("patience", patience);
        f.Read("food", food);
        f.Read("color", color);
        f.Read("steps", steps);
        // The data gives the name of an object, and the reader looks it up; in a clone it has to
        // yield the clone's own child.
        tip = f.ReadObject("tip");
    }
};
// A type of this test only: registered by the program itself.
const bool kSeat = ComponentRegistry::Register<Seat>("Seat");

// A component that reads its data strictly, the way a careless one would: a missing or
// mistyped field throws from inside the reader.
struct Strict : Component {
    int count = 7;
    // at() throws when the field is missing and get<int>() when it is of another type. Either
    // happens before the assignment, so count keeps its 7.
    void Configure(const FieldReader& f) override { count = f.Raw().at("count").get<int>(); }
};
const bool kStrict = ComponentRegistry::Register<Strict>("Strict");

// Counts the components of its type that have read their fields.
struct Counted : Component {
    // Shared by all instances, so it tells how many components were built from data, wherever they
    // ended up.
    static inline int configured = 0;
    std::string label;
    void Configure(const FieldReader& f) override {
        ++configured;
        f.Read("label", label);
    }
};
const bool kCounted = ComponentRegistry::Register<Counted>("Counted");

class SceneDataTest : public RuntimeFixture {};

TEST_F(SceneDataTest, TemplateFieldsAndReferencesResolveInsideEachClone) {
    // The position has two numbers and leaves z at 0. The colour's last two digits are its alpha:
    // hex 80 is 128, so a is 128 / 255, about 0.5.
    Assets().Add("Prefabs/Seat", R"({
      "name": "Seat", "position": [1, 2],
      "components": [ {"type": "Seat", "patience": 12.5, "food": "Drink_0", "tip": "Tip",
                       "color": "#FF000080", "steps": [1, 2, 3]} ],
      "children": [ { "name": "Tip", "active": false } ] })");
    GameObject* templ = Resources::Load<GameObject>("Prefabs/Seat");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Seat"), templ) << "same path, same object";
    GameObject* a = Instantiate(templ);
    GameObject* b = Instantiate(templ);
    Seat* sa = a->GetComponent<Seat>();
    Seat* sb = b->GetComponent<Seat>();
    ASSERT_NE(sa, nullptr);
    EXPECT_FLOAT_EQ(sa->patience, 12.5f);
    EXPECT_EQ(sa->food, "Drink_0");
    // Each copy must point to its own child. A reference resolved once, in the template, would
    // give both copies the same object.
    EXPECT_EQ(sa->tip.Get(), a->Find("Tip"));
    EXPECT_EQ(sb->tip.Get(), b->Find("Tip"));
    EXPECT_NEAR(sa->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(sa->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->transform().localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Missing"), nullptr);
}

TEST_F(SceneDataTest, NestedTemplatesKeepTheirComponentsAndTakeThePlacement) {
    Assets().Add("Prefabs/Seat", R"({"name": "Seat", "components": [{"type": "Seat", "patience": 3}]})");
    // Name and position written beside "template" replace those of the template for that copy,
    // while its component fields come through unchanged.
    Assets().Add("Scenes/Room", R"({"objects": [ {"name": "Counter", "children": [
        {"template": "Prefabs/Seat", "name": "Seat 1", "position": [5, 0]},
        {"template": "Prefabs/Seat", "name": "Seat 2", "position": [9, 0]} ]} ]})");
    // The scene is loaded as "Room" but its data lies under "Scenes/Room".
    SceneManager::LoadScene("Room");
    GameObject* counter = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    ASSERT_EQ(counter->childCount(), 2);
    EXPECT_EQ(counter->GetChild(1)->name, "Seat 2");
    EXPECT_FLOAT_EQ(counter->GetChild(1)->transform().localPosition.x, 9.0f);
    EXPECT_FLOAT_EQ(counter->GetChild(1)->GetComponent<Seat>()->patience, 3.0f);
}

// The templates a scene names, and those they name, are parsed ahead of their load; each is
// still built from the text it has when it loads (here one changed after it was parsed ahead).
TEST_F(SceneDataTest, TemplatesParsedAheadAreBuiltFromTheTextTheyHaveOnTheirLoad) {
    Assets().Add("Prefabs/Seat", R"({"name": "Seat", "components": [{"type": "Seat", "patience": 3}]})");
    Assets().Add("Prefabs/Lamp", R"({"name": "Lamp", "components": [{"type": "Seat", "food": "Oil"}]})");
    // The space before the first colon is valid JSON, so this spelling has to be handled like the
    // others. The table also names the lamp, which the room itself does not mention.
    Assets().Add("Prefabs/Table", R"({"name": "Table", "children": [
        {"template" : "Prefabs/Seat", "name": "Seat 1", "position": [5, 0]},
        {"template": "Prefabs/Lamp"}, {"template": "Prefabs/Seat", "name": "Seat 2"}]})");
    const std::string room = R"({"objects": [ {"name": "Counter", "children": [
        {"template": "Prefabs/Table", "name": "Table 1"}, {"template": "Prefabs/NoSuchTemplate"} ]} ]})";

    // Room names only Table and a template that does not exist; Lamp is reached through Table's
    // text. The missing one must not disturb the call.
    Blueprints::ParseTemplatesAhead(room);
    // The text changes after the parse ahead, so anything kept from the old one is now out of
    // date: "Oil" in the result would mean that it was used.
    Assets().Add("Prefabs/Lamp", R"({"name": "Lamp", "components": [{"type": "Seat", "food": "Wax"}]})");
    GameObject* lamp = Resources::Load<GameObject>("Prefabs/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetComponent<Seat>()->food, "Wax") << "the text as it is on the load";
    // What was parsed ahead is dropped here, so the scene load below starts without it.
    Blueprints::DropTemplatesAhead();

    Assets().Add("Scenes/Room", room);
    SceneManager::LoadScene("Room");
    GameObject* counter = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    ASSERT_EQ(counter->childCount(), 1) << "the missing template is left out";
    GameObject* table = counter->GetChild(0);
    EXPECT_EQ(table->name, "Table 1");
    ASSERT_EQ(table->childCount(), 3);
    EXPECT_EQ(table->GetChild(0)->name, "Seat 1");
    EXPECT_FLOAT_EQ(table->GetChild(0)->transform().localPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(table->GetChild(0)->GetComponent<Seat>()->patience, 3.0f);
    EXPECT_EQ(table->GetChild(1)->GetComponent<Seat>()->food, "Wax");
    // The children keep the order of the text: seat, lamp, seat.
    EXPECT_EQ(table->GetChild(2)->name, "Seat 2");
}

// A template placed by a scene builds only its copies: its own object is built when something
// reads it, the same as it was built before, and a template added in code still comes first.
TEST_F(SceneDataTest, ATemplatePlacedByASceneBuildsOnlyItsCopiesUntilItIsRead) {
    Assets().Add("Prefabs/Lamp", R"({"name": "Lamp", "components": [{"type": "Counted", "label": "oil"}],
        "children": [{"template": "Prefabs/Wick"}]})");
    Assets().Add("Prefabs/Wick", R"({"name": "Wick", "components": [{"type": "Counted", "label": "wick"}]})");
    Assets().Add("Prefabs/Coded", R"({"name": "Coded", "components": [{"type": "Counted", "label": "text"}]})");
    // The same path now has a text and a builder. The label "code" further down shows that the
    // builder wins.
    Blueprints::AddTemplate("Prefabs/Coded", "Coded", [](GameObject& root) {
        root.AddComponent<Counted>()->label = "code";
    });
    Assets().Add("Scenes/Hall", R"({"objects": [ {"name": "Wall", "children": [
        {"template": "Prefabs/Lamp", "name": "Lamp 1"}, {"template": "Prefabs/Lamp", "name": "Lamp 2"},
        {"template": "Prefabs/Coded"} ]} ]})");
    // Zeroed just before the load, so that only components configured by the scene are counted.
    Counted::configured = 0;
    SceneManager::LoadScene("Hall");
    // Two lamps, each with its nested wick, give 2 x 2 = 4. The copy of the coded template adds
    // none, since its label is set in code and not by Configure.
    EXPECT_EQ(Counted::configured, 4) << "two lamps with a wick each, and no template object";
    GameObject* wall = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    ASSERT_EQ(wall->childCount(), 3);
    EXPECT_EQ(wall->GetChild(1)->name, "Lamp 2");
    EXPECT_EQ(wall->GetChild(1)->GetComponent<Counted>()->label, "oil");
    ASSERT_EQ(wall->GetChild(1)->childCount(), 1);
    EXPECT_EQ(wall->GetChild(1)->GetChild(0)->GetComponent<Counted>()->label, "wick");
    EXPECT_EQ(wall->GetChild(2)->GetComponent<Counted>()->label, "code");

    GameObject* lamp = Resources::Load<GameObject>("Prefabs/Lamp");
    ASSERT_NE(lamp, nullptr);
    // Reading the template builds its own object: one lamp and one wick, so 4 + 2 = 6.
    EXPECT_EQ(Counted::configured, 6) << "read, the template object is built with its wick";
    EXPECT_TRUE(lamp->IsTemplate());
    EXPECT_EQ(lamp->name, "Lamp");
    EXPECT_EQ(lamp->GetComponent<Counted>()->label, "oil");
    ASSERT_EQ(lamp->childCount(), 1);
    // The mark reaches the children too, so the nested wick counts as part of the template and not
    // as a live object.
    EXPECT_TRUE(lamp->GetChild(0)->IsTemplate());
    GameObject* copy = Instantiate(lamp);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Counted>()->label, "wick");
}

TEST_F(SceneDataTest, BadDataIsLoggedAndSkipped) {
    LogCapture log;
    // Three faults in one object: an unknown type, a text where a number belongs, and a reference
    // to an object that is not there.
    Assets().Add("Scenes/Bad", R"({"objects": [ {"name": "X", "components": [
        {"type": "NoSuchType"}, {"type": "Seat", "patience": "slow", "tip": "Nowhere"} ]} ]})");
    SceneManager::LoadScene("Bad");
    GameObject* x = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    // The unknown type leaves no component behind, while the Seat stays in spite of its two bad
    // fields.
    EXPECT_EQ(x->Components().size(), 1u);
    EXPECT_FLOAT_EQ(x->GetComponent<Seat>()->patience, 0.0f);
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(log.Contains("field 'patience' should be a number"));
    EXPECT_TRUE(log.Contains("names no object at 'Nowhere'"));

    SceneManager::LoadScene("Missing");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Bad") << "a missing scene leaves the current one";
    EXPECT_TRUE(log.Contains("SceneManager: Scene 'Missing' couldn't be loaded"));
}

// Fields of the wrong type in a scene or a template: the load goes on, the line names the file
// and the object, and the object or its component is left out or read with defaults.
struct BadField {
    const char* name;
    const char* data;      // the scene "Scenes/Bad", or with a template "Prefabs/Bad" as well
    const char* logged;
    std::function<void(const std::vector<GameObject*>& roots)> check;
};

void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }

class SceneBadFields : public SceneDataTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(SceneBadFields, AreLoggedWithTheFileAndTheObjectAndNeverStopTheLoad) {
    const BadField& c = GetParam();
    // Added for each case, though only the one whose scene names this template makes use of it.
    // Its name is a number on purpose.
    Assets().Add("Prefabs/Bad", R"({"name": 12, "components": [{"type": "Seat", "patience": 4}]})");
    Assets().Add("Scenes/Bad", c.data);
    LogCapture log;
    ASSERT_NO_THROW(SceneManager::LoadScene("Bad"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Bad");
    // If the expected text is absent, the first line that was logged is shown instead, which
    // usually tells what happened.
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Entries().empty() ? "" : log.Entries()[0].line);
    // Run last, because an ASSERT that fails inside the check leaves only that function and not
    // this test.
    c.check(SceneManager::GetActiveScene().GetRootGameObjects());
}

// Each row breaks one field and states what must survive. 1e300 is valid JSON but far beyond the
// largest float, about 3.4e38, so it is logged like a value that is no number, and patience stays
// 0.
const BadField kBadFields[] = {
    {"ObjectNameNotAText", R"({"objects": [{"name": 5, "components": [{"type": "Seat"}]}]})",
     "Blueprints: Scenes/Bad: field 'name' of 'GameObject' should be a text, not number",
     [](const std::vector<GameObject*>& roots) {
         ASSERT_EQ(roots.size(), 1u);
         // An object without a usable name is called "GameObject", and its components are still
         // built.
         EXPECT_EQ(roots[0]->name, "GameObject");
         EXPECT_NE(roots[0]->GetComponent<Seat>(), nullptr);
     }},
    {"ComponentTypeNotAText",
     R"({"objects": [{"name": "Counter", "components": [{"type": ["Seat"]}, {"type": "Seat", "patience": 2}]}]})",
     "Blueprints: Scenes/Bad: a component of 'Counter' has no text for its type; it is left out",
     [](const std::vector<GameObject*>& roots) {
         ASSERT_EQ(roots.size(), 1u);
         // The entry whose type is a list is dropped; the one after it is still read, with its
         // patience of 2.
         EXPECT_EQ(roots[0]->Components().size(), 1u);
         EXPECT_FLOAT_EQ(roots[0]->GetComponent<Seat>()->patience, 2.0f);
     }},
    {"ChildNameNotAText", R"({"objects": [{"name": "Counter", "children": [{"name": {"a": 1}}, {"name": "Tip"}]}]})",
     "field 'name' of 'GameObject' should be a text, not object",
     [](const std::vector<GameObject*>& roots) {
         ASSERT_EQ(roots[0]->childCount(), 2);
         EXPECT_EQ(roots[0]->GetChild(0)->name, "GameObject");
         EXPECT_EQ(roots[0]->GetChild(1)->name, "Tip");
     }},
    {"TemplateNameNotAText", R"({"objects": [{"name": "Counter", "children": [{"template": "Prefabs/Bad"}]}]})",
     "Blueprints: Prefabs/Bad: field 'name' of 'Bad' should be a text, not number",
     [](const std::vector<GameObject*>& roots) {
         ASSERT_EQ(roots[0]->childCount(), 1);
         // For a template the fallback is the last part of its path, here "Bad" from
         // "Prefabs/Bad".
         EXPECT_EQ(roots[0]->GetChild(0)->name, "Bad");
         EXPECT_FLOAT_EQ(roots[0]->GetChild(0)->GetComponent<Seat>()->patience, 4.0f);
     }},
    {"ObjectNotAnObject", R"({"objects": [3, {"name": "Counter"}]})",
     "SceneManager: Scenes/Bad: object 0 is not an object; it is left out",
     [](const std::vector<GameObject*>& roots) {
         // The number 3 in the list is skipped, so the counter moves up to be the first root,
         // while the log counts positions in the list as written.
         ASSERT_EQ(roots.size(), 1u);
         EXPECT_EQ(roots[0]->name, "Counter");
     }},
    {"ActiveNotABool", R"({"objects": [{"name": "Counter", "active": "no"}]})",
     "Scenes/Bad:Counter: field 'active' should be true or false",
     [](const std::vector<GameObject*>& roots) { EXPECT_TRUE(roots[0]->activeSelf()); }},
    {"NumberBeyondItsType", R"({"objects": [{"name": "Counter", "components": [{"type": "Seat", "patience": 1e300}]}]})",
     "field 'patience' should be a number",
     [](const std::vector<GameObject*>& roots) { EXPECT_FLOAT_EQ(roots[0]->GetComponent<Seat>()->patience, 0.0f); }},
    {"ComponentThatThrowsOnItsFields",
     R"({"objects": [{"name": "Counter", "components": [{"type": "Strict", "count": "many"}, {"type": "Seat"}]}]})",
     "Blueprints: Scenes/Bad:Counter: the fields of a component could not be read",
     [](const std::vector<GameObject*>& roots) {
         ASSERT_NE(roots[0]->GetComponent<Strict>(), nullptr);
         // The component whose Configure threw stays on the object with its default, and the Seat
         // that follows it is built as usual.
         EXPECT_EQ(roots[0]->GetComponent<Strict>()->count, 7);
         EXPECT_NE(roots[0]->GetComponent<Seat>(), nullptr);
     }},
    {"ObjectsNotAList", R"({"objects": {"name": "Counter"}})", "field 'objects' should be a list",
     [](const std::vector<GameObject*>& roots) { EXPECT_TRUE(roots.empty()); }},
};

INSTANTIATE_TEST_SUITE_P(Data, SceneBadFields, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour written as a text: six or eight hex digits in either case, with or without '#';
// anything else is logged and leaves the component's own colour.
struct ColourText {
    // The name becomes part of the test's name, for which googletest takes only letters, digits
    // and underscores.
    const char* name;
    const char* text;
    bool read;
    Color expected;  // when read
};

void PrintTo(const ColourText& c, std::ostream* os) { *os << c.name; }

class SceneColourTexts : public SceneDataTest, public ::testing::WithParamInterface<ColourText> {};

TEST_P(SceneColourTexts, ReadAsTheirDigitsSay) {
    const ColourText& c = GetParam();
    // The text is put between the quotes of the JSON as it is, so a case must not hold a character
    // that JSON would need escaped.
    Assets().Add("Prefabs/Tinted", std::string(R"({"name": "Tinted", "components": [{"type": "Seat", "color": ")") +
                                       c.text + R"("}]})");
    LogCapture log;
    GameObject* made = Instantiate(Resources::Load<GameObject>("Prefabs/Tinted"));
    ASSERT_NE(made, nullptr);
    const Color got = made->GetComponent<Seat>()->color;
    // For a text that cannot be read, the wanted colour is taken from a fresh Seat, so the test
    // follows whatever default Color has.
    const Color want = c.read ? c.expected : Seat().color;
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
    // Tied to the result in both directions: a colour that was read must not be logged, and one
    // that was not must be.
    EXPECT_EQ(log.Contains("field 'color'"), !c.read);
}

// Each pair of digits is one channel over 255: in "#0A141E28" they are 10, 20, 30 and 40, the last
// being alpha. With six digits alpha is 1.
const ColourText kColourTexts[] = {
    {"SixDigitsAreOpaque", "#FF8000", true, {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
    {"EightDigitsCarryAlpha", "#0A141E28", true, {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f}},
    {"LowerCaseWithoutHash", "abcdef", true, {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1.0f}},
    {"MixedCase", "#fFa0B1", true, {1.0f, 0xa0 / 255.0f, 0xb1 / 255.0f, 1.0f}},
    {"NotHexDigits", "#GG0000", false, {}},
    {"FiveDigits", "#12345", false, {}},
    {"Empty", "", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Data, SceneColourTexts, ::testing::ValuesIn(kColourTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataTest, CodeBuiltScenesWakeAfterTheBuilderReturns) {
    std::vector<std::string> order;
    struct Early : Component {
        // Null until the builder sets it, which happens after AddComponent has returned. If Awake
        // ran inside AddComponent it would find null and log nothing, so the order below would
        // lack "awake".
        std::vector<std::string>* order = nullptr;
        void Awake() override {
            if (order) order->push_back("awake");
        }
    };
    // The builder keeps a reference to the local order, so the scene "Built" can be loaded only
    // while this test is running.
    SceneManager::RegisterScene("Built", [&](Scene&) {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Early>()->order = &order;
        order.push_back("built");
    });
    SceneManager::LoadScene("Built");
    // "built" comes first because the builder has to finish wiring its objects before any of them
    // wakes.
    EXPECT_EQ(order, (std::vector<std::string>{"built", "awake"}));
}

}  // namespace
