#pragma once
// Emits and moves simple particles (position, velocity, size, colour), simulated in the Update
// phase on game time with the shared Random. Play, Stop, Pause and Clear act on this system
// and, withChildren, on every active system below it. Stop ends emission and lets live
// particles finish; Pause freezes everything in place and Play continues from there.
// Deactivating the object clears the system; activating it plays again when playOnAwake.
// Authored as { "type": "ParticleSystem",
//   "main": { "duration": 5, "loop": true, "startLifetime": 5, "startSpeed": 5, "startSize": 1,
//             "startColor": [1, 1, 1, 1], "maxParticles": 1000, "playOnAwake": true,
//             "simulationSpace": "Local", "gravity": [0, 0] },      // or "World"
//   "emission": { "rateOverTime": 10, "bursts": [ {"time": 0, "count": 5} ] },
//   "shape": { "type": "Cone", "angle": 25, "radius": 0 } }         // or "Point", "Circle"
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Point, Circle, Cone };

    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle, above 0
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor;
        int maxParticles = 1000;
        bool playOnAwake = true;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        Vector3 gravity;  // acceleration, units per second squared
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 0;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Point: all around from the centre. Circle: from inside the radius, outwards. Cone: up the
    // object's y axis, up to angle degrees to either side, from a line of the radius across x.
    struct ShapeModule {
        ShapeType type = ShapeType::Cone;
        float angle = 25.0f;
        float radius = 0.0f;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float size = 1.0f;
        Color color;
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts a stopped system from the beginning of its cycle; continues a paused one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    bool isEmitting() const;
    int particleCount() const { return int(particles.size()); }

    const std::vector<Particle>& GetParticles() const { return particles; }
    // Where a particle is drawn, whatever the simulation space.
    Vector3 WorldPosition(const Particle& particle) const;

private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& apply);
    void Simulate(float dt);
    void Emit(int count);
    Particle Spawn() const;
    float CycleLength() const;

    std::vector<Particle> particles;
    float cycleTime = 0.0f;
    double owed = 0.0;  // particles due from the rate, not emitted yet
    bool playing = false;
    bool paused = false;
    bool fresh = true;  // no step since Play: bursts at 0 are still due
};

}  // namespace engine
