#pragma once
// What the goal pop-ups share: the parents their rows go under (the reached goals' area and the
// open goals' area; one object may serve as both, rows then follow in the order they are made),
// the row template, the removal of every row and the order of the open goals.
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"

class GoalListManager;

class GoalMenuUI : public PopUpMenu {
public:
    engine::Ref<engine::GameObject> claimContainer;
    engine::Ref<engine::GameObject> achievementContainer;
    engine::Ref<engine::GameObject> rowTemplate;

    void Configure(const engine::FieldReader& fields) override;
    // Destroys every row under the parents (taken off the layout at once).
    void RemoveContainers();

    // The open records by progress (current / required) from high to low, then by the worth of
    // their list entries from low to high; records equal in both keep list order.
    static std::vector<const Achievement*> OpenGoalsInOrder(const std::vector<Achievement>& records,
                                                            const GoalListManager& manager);

protected:
    // A new row from the template under the parent; none (logged) without a template.
    engine::GameObject* InstantiateRow(engine::GameObject* container);
    virtual std::vector<engine::GameObject*> Parents() const;
};
