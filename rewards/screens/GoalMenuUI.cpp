/*
 * Holds the row handling of a goal pop-up: RemoveContainers clears the old rows, InstantiateRow
 * makes new ones, and OpenGoalsInOrder decides their order. The sorted result holds pointers into
 * the caller's records, so that vector must stay alive and unchanged while the result is in use.
 */
#include "rewards/screens/GoalMenuUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "rewards/GoalListManager.h"
#include "rewards/screens/GoalRowUI.h"

void GoalMenuUI::Configure(const engine::FieldReader& fields) {
    PopUpMenu::Configure(fields);
    if (fields.Has("claimContainer")) claimContainer = fields.ReadObject("claimContainer");
    if (fields.Has("achievementContainer")) achievementContainer = fields.ReadObject("achievementContainer");
    if (fields.Has("rowTemplate")) rowTemplate = fields.ReadTemplate("rowTemplate");
}

std::vector<engine::GameObject*> GoalMenuUI::Parents() const { return {claimContainer.Get(), achievementContainer.Get()}; }

void GoalMenuUI::RemoveContainers() {
    for (engine::GameObject* parent : Parents()) {
        if (!parent) continue;
        for (const auto& child : parent->Children()) {
            // When one object serves as both parents it is visited twice. The rows hidden on the
            // first visit are skipped on the second, so none is destroyed twice.
            if (!child->activeSelf()) continue;  // already on its way out
            child->SetActive(false);
            engine::Destroy(child.get());
        }
    }
}

engine::GameObject* GoalMenuUI::InstantiateRow(engine::GameObject* container) {
    if (!rowTemplate || !container) {
        engine::Log::Error("GoalMenuUI: " + name() + " needs a row template and its row parents");
        return nullptr;
    }
    return engine::Instantiate(rowTemplate.Get(), container);
}

std::vector<const Achievement*> GoalMenuUI::OpenGoalsInOrder(const std::vector<Achievement>& records,
                                                             const GoalListManager& manager) {
    std::vector<const Achievement*> open;
    for (const Achievement& record : records)
        if (record.status == Achievement::Status::UNACCOMPLISHED) open.push_back(&record);
    auto worth = [&](const Achievement* record) {
        // A record without a list entry is worth 0, which puts it ahead of dearer goals with equal
        // progress.
        const Achievement* entry = manager.GetListEntry(record->id.value_or(""));
        return entry ? GoalRowUI::Worth(*entry) : 0;
    };
    // Progress compared as fractions without rounding: a/b > c/d when a*d > c*b (b, d above 0).
    std::stable_sort(open.begin(), open.end(), [&](const Achievement* x, const Achievement* y) {
        // For 3/10 against 1/4 this compares 3*4 = 12 with 1*10 = 10, so 3/10 comes first. The
        // wider type keeps the product of two ints from overflowing, and a required value of 0 or
        // less counts as 1.
        const long long left = static_cast<long long>(x->currentValue) * std::max(1, y->requiredValue);
        const long long right = static_cast<long long>(y->currentValue) * std::max(1, x->requiredValue);
        if (left != right) return left > right;
        return worth(x) < worth(y);
    });
    return open;
}
