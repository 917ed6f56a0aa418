/*
 * Shows one mood of a customer figure at a time and returns the figure to its pool. Awake gathers
 * the moods and remembers where the picture child stands; OnEnable restores both, because a pooled
 * figure comes back as its last use left it. While enabled, the figure listens for the level reset
 * and removes itself.
 */
#include "kitchen/Customer.h"

#include "data/EnumParser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/CustomerMood.h"
#include "kitchen/GamePlayController.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(Customer);

namespace {

template <class E>
void ReadEnumField(const engine::FieldReader& fields, const std::string& key, E& value) {
    std::string name;
    int number = 0;
    // A string is looked up by name and a number is cast; a missing key leaves the value as it
    // was.
    if (fields.Has(key) && fields.Raw()[key].is_string() && fields.Read(key, name))
        value = EnumParser::ToEnum(name, value);
    else if (fields.Has(key) && fields.Read(key, number))
        value = static_cast<E>(number);
}

}  // namespace

void Customer::Configure(const engine::FieldReader& fields) {
    ReadEnumField(fields, "customerType", customerType);
    ReadEnumField(fields, "direction", direction);
}

void Customer::Awake() {
    moodsArray.clear();
    for (CustomerMood* mood : GetComponentsInChildren<CustomerMood>()) moodsArray.emplace_back(mood);
    engine::GameObject* sprites = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    customerSpritesTransform = sprites;
    if (sprites) initialPosition = sprites->transform().localPosition;
}

void Customer::OnEnable() {
    ActivateTheMood(0);
    // The seat moves this child up and down during a walk, so a figure released in mid-hop would
    // otherwise return with its pictures out of place.
    if (engine::GameObject* sprites = customerSpritesTransform.Get()) sprites->transform().localPosition = initialPosition;
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &Customer::OnRestart);
}

// Undoes the binding made in OnEnable, so a figure resting in the pool does not react to a reset.
void Customer::OnDisable() { GamePlayController::OnResetGameMechanics -= engine::Bind(this, &Customer::OnRestart); }

void Customer::ActivateTheMood(int moodID) {
    DeactivateAllCustomerMoods();
    if (moodID >= 0 && moodID < static_cast<int>(moodsArray.size()))
        if (CustomerMood* mood = moodsArray[static_cast<size_t>(moodID)].Get()) mood->gameObject().SetActive(true);
    // Mood 0, the one set on enabling, stays silent.
    if (moodID < 1) return;
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) {
        // Status and gender are set before the event is posted, so that the reaction suits this
        // mood and voice.
        sound->SwitchTheStatus(moodID);
        sound->SwitchTheGender(ToString(customerType));
        sound->PlayEvent(SoundManagerWwise::play_human_reaction);
    }
}

void Customer::DeactivateAllCustomerMoods() {
    for (const auto& entry : moodsArray)
        if (CustomerMood* mood = entry.Get()) mood->gameObject().SetActive(false);
}

void Customer::OnRestart() { RemoveTheItem(); }

void Customer::RemoveTheItem() {
    if (!engine::ObjectPool::Release(&gameObject())) engine::Destroy(&gameObject());
}
