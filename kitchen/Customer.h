#pragma once
// A customer figure, taken from its pool by a seat: its kind (the voice), the side it faces,
// its mood pictures and the child that holds its pictures and walks.
#include <cstdint>
#include <vector>

#include "data/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}
class CustomerMood;

class Customer : public engine::Component {
public:
    enum class CustomerType : int32_t { Female = 0, Male = 1, OldFemale = 2, OldMale = 3, Dayi = 4, LittleGirl = 5, LittleBoy = 6 };
    enum class Direction : int32_t { NONE = 0, WEST = 1, EAST = 2 };

    std::vector<engine::Ref<CustomerMood>> moodsArray;
    CustomerType customerType = CustomerType::Female;
    Direction direction = Direction::NONE;
    engine::Ref<engine::GameObject> customerSpritesTransform;
    engine::Vector3 initialPosition;

    engine::GameObject* CustomerSpritesTransform() const { return customerSpritesTransform.Get(); }

    // Shows mood moodID (when the figure has it) and hides the others; moods from 1 on speak.
    void ActivateTheMood(int moodID);
    void DeactivateAllCustomerMoods();
    // The level reset: back to the pool.
    virtual void OnRestart();
    // Back to the figure's pool; a figure from no pool is destroyed.
    virtual void RemoveTheItem();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumNames<Customer::CustomerType> {
    using E = Customer::CustomerType;
    static constexpr std::array<std::pair<E, std::string_view>, 7> entries{{
        {E::Female, "Female"},
        {E::Male, "Male"},
        {E::OldFemale, "OldFemale"},
        {E::OldMale, "OldMale"},
        {E::Dayi, "Dayi"},
        {E::LittleGirl, "LittleGirl"},
        {E::LittleBoy, "LittleBoy"},
    }};
};

template <>
struct EnumNames<Customer::Direction> {
    using E = Customer::Direction;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{{
        {E::NONE, "NONE"},
        {E::WEST, "WEST"},
        {E::EAST, "EAST"},
    }};
};
