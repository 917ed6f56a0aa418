#pragma once
// The sugar mini-game's states and tuning values.

enum class MiniGameState { Start = 0, SugarMovingToSlingshot = 1, Playing = 2, Won = 3, Lost = 4 };
enum class SlingshotState { Idle = 0, OnSlingshot = 1, UserPulling = 2, SugarFlying = 3 };
enum class SugarState { BeforeThrown = 0, Thrown = 1 };
// Which mini-game menu the loading overlay closes.
enum class MiniGameLoadingType { Pause = 0, GameEnd = 1 };

struct Constants {
    // Squared speed at or below which a thrown cube counts as stopped.
    static constexpr float minVelocity = 2.0f;
    // Cube collider radius while it is pulled and thrown, and while it waits on the spoon.
    static constexpr float sugarColliderRadiusNormal = 2.5f;
    static constexpr float sugarColliderRadiusBig = 10.0f;
};
