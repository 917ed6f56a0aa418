#pragma once
// The base of the badges on the goal buttons: counts the goals of one list that wait to be
// claimed and shows the count ("9+" from 10 on), the badge object only while it is above 0.
// It joins its list's load, accomplish and claim notifications when it wakes; a list that has
// loaded already is counted at once, so the count is right whichever of the two woke first.
// Without its list's manager in the scene its object hides itself.
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class GoalListManager;

class GoalBadge : public engine::Component {
public:
    engine::Ref<engine::GameObject> notificationHolder;
    engine::Ref<engine::Text> notificationText;

    static std::string CountText(int count) { return count >= 10 ? "9+" : std::to_string(count); }
    // Shows or hides the badge object and writes its count.
    static void Show(engine::GameObject* badge, engine::Text* text, int count);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Refresh();

protected:
    // The scene's manager of this badge's list, or none.
    virtual GoalListManager* FindManager() = 0;
    virtual bool ShowsInThisScene() const { return true; }
    // Joins the three notifications of a manager with Refresh.
    void Join(GoalListManager& manager);

private:
    void Loaded() { Refresh(); }
    void Reached(const std::vector<Achievement>&) { Refresh(); }
    void Claimed(const Achievement&) { Refresh(); }

    engine::Ref<GoalListManager> manager;
};
