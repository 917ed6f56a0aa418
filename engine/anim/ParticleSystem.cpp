/*
 * Simulates particles on the CPU. Configure reads and corrects the settings, Play starts a cycle,
 * and each Update passes the frame time to Simulate, which moves the living particles and then
 * emits new ones through Emit and Spawn. Stop ends the emission but leaves living particles to run
 * out. The cycle time, the owed fraction and the fresh flag carry the emission from step to step;
 * Play resets them when it starts a cycle, and OnDisable does too.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kShortestCycle = 0.01f;  // keeps a looping system from stalling on a bad duration
constexpr long long kMaxCyclesPerStep = 64;
constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;

// Turns v about the z axis and keeps z: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotated(Vector3 v, float degrees) {
    float c = std::cos(degrees * kRadiansPerDegree);
    float s = std::sin(degrees * kRadiansPerDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Direction(float degrees) { return Rotated({1.0f, 0.0f}, degrees); }

// A missing or malformed section becomes an empty object, in which no key is found, so Configure
// needs no special case. The empty object is static because a reference to it is returned.
const Json& Section(const FieldReader& fields, const char* key) {
    static const Json none = Json::object();
    if (!fields.Has(key)) return none;
    if (!fields.Raw()[key].is_object()) {
        Log::Error("ParticleSystem: " + fields.Source() + ": '" + key + "' should be an object");
        return none;
    }
    return fields.Raw()[key];
}

}  // namespace

void ParticleSystem::Configure(const FieldReader& fields) {
    auto complain = [&](const std::string& what) { Log::Error("ParticleSystem: " + fields.Source() + ": " + what); };

    FieldReader m(Section(fields, "main"), nullptr, fields.Source() + ":main");
    m.Read("duration", main.duration);
    m.Read("loop", main.loop);
    m.Read("startLifetime", main.startLifetime);
    m.Read("startSpeed", main.startSpeed);
    m.Read("startSize", main.startSize);
    m.Read("startColor", main.startColor);
    m.Read("maxParticles", main.maxParticles);
    m.Read("playOnAwake", main.playOnAwake);
    m.Read("gravity", main.gravity);
    // Must be settled before the bursts are read, since their times are clamped to the duration.
    if (!(main.duration > 0.0f)) {
        complain("duration should be above 0; 5 used");
        main.duration = 5.0f;
    }
    if (main.startLifetime < 0.0f) {
        complain("startLifetime is below 0; 5 used");
        main.startLifetime = 5.0f;
    }
    if (main.maxParticles < 0) {
        complain("maxParticles is below 0; 1000 used");
        main.maxParticles = 1000;
    }
    std::string space;
    if (m.Read("simulationSpace", space)) {
        if (space == "Local") main.simulationSpace = SimulationSpace::Local;
        else if (space == "World") main.simulationSpace = SimulationSpace::World;
        else complain("unknown simulation space '" + space + "'");
    }

    const Json& e = Section(fields, "emission");
    FieldReader er(e, nullptr, fields.Source() + ":emission");
    er.Read("rateOverTime", emission.rateOverTime);
    if (emission.rateOverTime < 0.0f) {
        complain("rateOverTime is below 0; 0 used");
        emission.rateOverTime = 0.0f;
    }
    if (e.contains("bursts") && !e["bursts"].is_array()) complain("'bursts' should be a list");
    if (e.contains("bursts") && e["bursts"].is_array()) {
        // An authored list replaces the present bursts rather than adding to them, even when it is
        // empty.
        emission.bursts.clear();
        for (const Json& b : e["bursts"]) {
            Burst burst;
            FieldReader br(b, nullptr, fields.Source() + ":burst");
            if (!b.is_object() || !br.Read("count", burst.count) || burst.count < 0) {
                complain("a burst should be {\"time\": t, \"count\": n} with n at or above 0");
                continue;
            }
            br.Read("time", burst.time);
            if (burst.time < 0.0f || burst.time > main.duration) {
                complain("a burst lies outside the duration");
                burst.time = std::clamp(burst.time, 0.0f, main.duration);
            }
            emission.bursts.push_back(burst);
        }
    }

    FieldReader s(Section(fields, "shape"), nullptr, fields.Source() + ":shape");
    std::string type;
    if (s.Read("type", type)) {
        if (type == "Point") shape.type = ShapeType::Point;
        else if (type == "Circle") shape.type = ShapeType::Circle;
        else if (type == "Cone") shape.type = ShapeType::Cone;
        else complain("unknown shape '" + type + "'");
    }
    s.Read("angle", shape.angle);
    s.Read("radius", shape.radius);
    if (shape.angle < 0.0f || shape.angle > 180.0f) {
        complain("the cone angle should be 0 to 180");
        shape.angle = std::clamp(shape.angle, 0.0f, 180.0f);
    }
    if (shape.radius < 0.0f) {
        complain("the shape radius is below 0; 0 used");
        shape.radius = 0.0f;
    }
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Drops the particles as well as the cycle, so enabling again starts from nothing, and plays only
// if playOnAwake is set.
void ParticleSystem::OnDisable() {
    particles.clear();
    playing = false;
    paused = false;
    cycleTime = 0.0f;
    owed = 0.0;
    fresh = true;
}

// Systems that are inactive or disabled are skipped, so calling Play on one has no effect.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& apply) {
    if (!withChildren) {
        if (isActiveAndEnabled()) apply(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
        if (system->isActiveAndEnabled()) apply(*system);
}

// After a pause the cycle goes on where it was; after Stop a new cycle begins while older
// particles may still be alive.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        ps.paused = false;
        if (ps.playing) return;  // running, or continuing from a pause
        ps.playing = true;
        ps.cycleTime = 0.0f;
        ps.owed = 0.0;
        ps.fresh = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        ps.playing = false;
        ps.paused = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // A stopped system with living particles can be paused too, which freezes them. With
        // nothing to freeze the flag stays off.
        if (ps.playing || !ps.particles.empty()) ps.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles.clear(); });
}

// A system that does not loop keeps playing after its cycle until its last particle is gone, but
// no longer emits.
bool ParticleSystem::isEmitting() const { return isPlaying() && (main.loop || cycleTime < CycleLength()); }

float ParticleSystem::CycleLength() const { return std::max(main.duration, kShortestCycle); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Living particles are advanced first, so those emitted in this step keep their starting position
// and age until the next one.
void ParticleSystem::Simulate(float dt) {
    if (paused || dt <= 0.0f) return;
    std::erase_if(particles, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position, so gravity already counts in the step's own movement.
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });
    if (!playing) return;

    const float cycle = CycleLength();
    const float before = cycleTime;
    float after = before + dt;
    float emitting = dt;
    // The last step counts only up to the end of the cycle: with a duration of 5, a step of 0.3
    // from 4.9 emits for 0.1 and stops at 5. Later steps emit for 0.
    if (!main.loop && after >= cycle) {
        emitting = std::max(0.0f, cycle - before);
        after = cycle;
    }
    // Carries fractions of a particle between steps. At rate 10 and steps of 0.016 each adds 0.16,
    // so the seventh reaches 1.12, emits one and keeps 0.12. The small addition keeps rounding
    // from delaying a particle whose sum falls just short of a whole number.
    owed += double(emission.rateOverTime) * emitting;
    int due = int(std::floor(owed + 1e-6));
    owed -= due;
    Emit(due);

    // A long step can span several cycles. With a cycle of 1, a step from 0.9 to 2.2 tries k from
    // 0 to 2, so a burst at 0.5 fires once, at 1.5, and a burst at 0 fires at 1 and 2. The cap
    // bounds the work of one huge step.
    long long lastCycle = main.loop ? std::min((long long)std::floor(after / cycle), kMaxCyclesPerStep) : 0;
    for (long long k = 0; k <= lastCycle; ++k) {
        for (const Burst& burst : emission.bursts) {
            float at = burst.time + float(k) * cycle;
            // Each step includes its end but not its start, so a burst on the border fires once.
            // The first step after a start includes both, or a burst at 0 would be missed.
            if ((fresh ? at >= before : at > before) && at <= after) Emit(burst.count);
        }
    }
    fresh = false;
    cycleTime = main.loop ? std::fmod(after, cycle) : after;
    if (!main.loop && cycleTime >= cycle && particles.empty()) playing = false;
}

// Particles beyond maxParticles are dropped, not postponed: with room for 10, a burst of 30 makes
// 10.
void ParticleSystem::Emit(int count) {
    int room = std::max(0, main.maxParticles - int(particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) particles.push_back(Spawn());
}

ParticleSystem::Particle ParticleSystem::Spawn() const {
    Vector3 offset;
    Vector3 direction;
    switch (shape.type) {
        case ShapeType::Point:
            direction = Direction(Random::Range(0.0f, 360.0f));
            break;
        case ShapeType::Circle: {
            direction = Direction(Random::Range(0.0f, 360.0f));
            // The area grows with the square of the radius, so the square root spreads the points
            // evenly over the disc; a value of 0.25 lands at half the radius.
            offset = direction * (shape.radius * std::sqrt(Random::Value()));
            break;
        }
        case ShapeType::Cone:
            // The cone opens along +y, with the angle measured to each side: 30 gives directions
            // from 60 to 120 degrees. It starts from a line along x, twice the radius wide.
            direction = Direction(90.0f + Random::Range(-shape.angle, shape.angle));
            offset = {Random::Range(-shape.radius, shape.radius), 0.0f};
            break;
    }
    Particle p;
    p.size = main.startSize;
    p.color = main.startColor;
    p.lifetime = main.startLifetime;
    // World particles take the object's place and z rotation at birth and then no longer follow
    // it. Local ones stay relative to the object, and WorldPosition converts them when asked, so
    // they move and turn with it.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(offset);
        direction = Rotated(direction, transform().rotationZ());
    } else {
        p.position = offset;
    }
    p.velocity = direction * main.startSpeed;
    return p;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return main.simulationSpace == SimulationSpace::World ? particle.position : transform().TransformPoint(particle.position);
}

}  // namespace engine
