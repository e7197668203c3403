#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleColorGradient.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine
{

/// Where new particles start and which way they fly, in the system's object space.
enum class ParticleShape
{
    /// From a disc of ConeRadius in the x-y plane, along +z, spreading up to ConeAngle at the rim.
    Cone,
    /// From anywhere in a box of BoxSize centred on the origin, along +z.
    Box,
};

/// Whether live particles move with the system's object or stay where they were born in the world.
enum class ParticleSimulationSpace
{
    Local,
    World,
};

/// Particles simulated on the CPU and drawn as camera-facing squares, alpha-blended like sprites. Space for
/// MaxParticles is taken up front, so a running system allocates nothing. It advances with the frame's
/// game time, so it stands still at time scale 0. Random starts come from a generator of its own, seeded
/// at the first birth of each fresh start (creation, Play after Stop, Simulate with restart, a copy) from
/// RandomSeed or, when that is 0, from the engine's generator.
class ParticleSystem : public ComponentOf<ParticleSystem>
{
public:
    /// Seconds of one emission cycle.
    float Duration = 5.0f;
    /// Starts the next cycle at the end of one; otherwise emission ends after Duration.
    bool Looping = true;
    /// Starts playing at creation.
    bool PlayOnAwake = true;
    /// Seconds each new particle lives.
    float StartLifetime = 5.0f;
    /// Units per second of each new particle.
    float StartSpeed = 5.0f;
    /// World size of each new particle.
    float StartSize = 1.0f;
    /// Colour of each new particle; particles already born keep theirs.
    engine::Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Multiplies each particle's own colour by its age when it is drawn; without keys, white.
    ParticleColorGradient ColorOverLifetime;
    /// Multiplies a downward pull of 9.81 units per second squared.
    float GravityModifier = 0.0f;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;

    /// Whether new particles are born while playing.
    bool EmissionEnabled = true;
    /// Particles born per second.
    float RateOverTime = 10.0f;

    ParticleShape Shape = ParticleShape::Cone;
    /// Degrees from +z at the cone's rim.
    float ConeAngle = 25.0f;
    float ConeRadius = 1.0f;
    Vec3 BoxSize{1.0f, 1.0f, 1.0f};

    /// The material to draw with; nullptr uses the built-in one: a soft round dot in the particle's colour,
    /// drawn by the plain "Unlit" shader.
    std::shared_ptr<Material> SharedMaterial;
    /// Higher orders are drawn over lower ones, whatever their distance.
    int SortingOrder = 0;
    /// 0 takes a seed from the engine; any other value repeats the same particles from each fresh start.
    std::uint64_t RandomSeed = 0;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    /// How many particles can live at once; setting it takes the space at once and drops the oldest-born
    /// beyond it. At least 1.
    int MaxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(int maxParticles);

    /// Starts playing, or carries on after Pause; after Stop, a new cycle starts.
    void Play();
    /// Freezes everything: particles stop moving and ageing, and none are born.
    void Pause();
    /// Ends emission; live particles fly on until their lifetime is over.
    void Stop();
    /// Removes every live particle; the playing state stays.
    void Clear();
    /// Advances the system by the given seconds at once, as if that much time had passed (from a fresh
    /// start with restart), and leaves it paused: Play continues from there.
    void Simulate(float seconds, bool restart);

    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsPaused() const { return m_State == State::Paused; }
    /// Playing with emission on and, without Looping, inside the first Duration.
    bool IsEmitting() const;

    /// The colour a particle is drawn in: its own colour times ColorOverLifetime at its age.
    Color DisplayColor(const Particle& particle) const;

    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    /// The live particles, valid until the system next changes.
    std::span<const Particle> Particles() const { return m_Particles; }
    /// Copies live particles into the buffer, as many as fit; returns how many were copied.
    int GetParticles(std::span<Particle> buffer) const;
    /// Replaces the live particles (up to MaxParticles of them, dropping any without lifetime left).
    void SetParticles(std::span<const Particle> particles);

    /// Every frame advances by the real frame time instead of the game's: a burst that keeps moving
    /// while the game slows down or stands still.
    bool UseUnscaledTime = false;

    /// Advances by the given seconds unless paused: what every frame does with its game time.
    void Advance(float seconds);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    void MoveParticles(float seconds);
    void Emit(float seconds);
    Particle NewParticle();
    Vec3 GravityInSimulationSpace() const;
    void Seed();

    int m_MaxParticles = 1000;
    std::vector<Particle> m_Particles;
    State m_State = State::Stopped;
    float m_CycleTime = 0.0f;
    float m_EmissionDebt = 0.0f;
    Random m_Random{1};
    bool m_NeedsSeed = true;
};

} // namespace engine
