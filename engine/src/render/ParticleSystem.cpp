#include "engine/render/ParticleSystem.h"

#include "engine/core/EngineServices.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

void Fly(Particle& particle, Vec3 gravity, float seconds)
{
    particle.position += particle.velocity * seconds + gravity * (0.5f * seconds * seconds);
    particle.velocity += gravity * seconds;
}
} // namespace

ParticleSystem::ParticleSystem()
{
    m_Particles.reserve(static_cast<std::size_t>(m_MaxParticles));
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem>(other), Duration(other.Duration), Looping(other.Looping),
      PlayOnAwake(other.PlayOnAwake), StartLifetime(other.StartLifetime), StartSpeed(other.StartSpeed),
      StartSize(other.StartSize), StartColor(other.StartColor), ColorOverLifetime(other.ColorOverLifetime),
      GravityModifier(other.GravityModifier), SimulationSpace(other.SimulationSpace),
      EmissionEnabled(other.EmissionEnabled), RateOverTime(other.RateOverTime), Shape(other.Shape),
      ConeAngle(other.ConeAngle), ConeRadius(other.ConeRadius), BoxSize(other.BoxSize),
      SharedMaterial(other.SharedMaterial), SortingOrder(other.SortingOrder), RandomSeed(other.RandomSeed),
      m_MaxParticles(other.m_MaxParticles), m_State(other.m_State), m_CycleTime(other.m_CycleTime),
      m_EmissionDebt(other.m_EmissionDebt), m_Random(other.m_Random)
{
    // A copy draws particles of its own rather than repeating its source's from where it stood.
    m_NeedsSeed = true;
    // A plain vector copy would keep only the live count, and the copy would allocate as it fills up.
    m_Particles.reserve(static_cast<std::size_t>(m_MaxParticles));
    m_Particles.assign(other.m_Particles.begin(), other.m_Particles.end());
}

void ParticleSystem::SetMaxParticles(int maxParticles)
{
    m_MaxParticles = std::max(1, maxParticles);
    const auto limit = static_cast<std::size_t>(m_MaxParticles);
    if (m_Particles.size() > limit)
    {
        std::sort(m_Particles.begin(), m_Particles.end(),
                  [](const Particle& a, const Particle& b)
                  { return a.remainingLifetime > b.remainingLifetime; });
        m_Particles.resize(limit);
    }
    m_Particles.reserve(limit);
}

void ParticleSystem::Play()
{
    if (m_State == State::Stopped)
    {
        m_CycleTime = 0.0f;
        m_EmissionDebt = 0.0f;
        m_NeedsSeed = true;
    }
    m_State = State::Playing;
}

void ParticleSystem::Pause()
{
    m_State = State::Paused;
}

void ParticleSystem::Stop()
{
    m_State = State::Stopped;
}

void ParticleSystem::Clear()
{
    m_Particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool restart)
{
    if (restart)
    {
        Clear();
        m_State = State::Stopped;
    }
    if (m_State != State::Playing)
        Play();
    Advance(seconds);
    if (m_State == State::Playing)
        m_State = State::Paused;
}

bool ParticleSystem::IsEmitting() const
{
    return m_State == State::Playing && EmissionEnabled && (Looping || m_CycleTime < Duration);
}

Color ParticleSystem::DisplayColor(const Particle& particle) const
{
    const float age =
        particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 0.0f;
    const Color tint = ColorOverLifetime.Evaluate(age);
    const Color& own = particle.color;
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const
{
    const std::size_t count = std::min(buffer.size(), m_Particles.size());
    std::copy_n(m_Particles.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    m_Particles.clear();
    for (const Particle& particle : particles)
    {
        if (m_Particles.size() == static_cast<std::size_t>(m_MaxParticles))
            break;
        if (particle.remainingLifetime > 0.0f)
            m_Particles.push_back(particle);
    }
}

void ParticleSystem::Advance(float seconds)
{
    if (m_State == State::Paused || !(seconds > 0.0f))
        return;
    MoveParticles(seconds);
    if (IsEmitting())
        Emit(seconds);
    m_CycleTime += seconds;
    if (Looping && Duration > 0.0f)
        m_CycleTime = std::fmod(m_CycleTime, Duration);
    else if (!Looping && m_CycleTime >= Duration)
    {
        m_CycleTime = Duration;
        if (m_State == State::Playing && m_Particles.empty())
            m_State = State::Stopped;
    }
}

void ParticleSystem::OnCreate()
{
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::OnFrame()
{
    const Time& time = *Services().time;
    Advance(UseUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void ParticleSystem::MoveParticles(float seconds)
{
    const Vec3 gravity = GravityInSimulationSpace();
    for (std::size_t i = 0; i < m_Particles.size();)
    {
        Particle& particle = m_Particles[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f)
        {
            particle = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        Fly(particle, gravity, seconds);
        ++i;
    }
}

// Births inside the step are spread at the constant rate and aged to the end of the step, so one long step
// gives the same field as many short ones.
void ParticleSystem::Emit(float seconds)
{
    const double rate = std::max(0.0f, RateOverTime);
    const double window = Looping ? seconds : std::min(seconds, Duration - m_CycleTime);
    if (rate <= 0.0 || window <= 0.0)
        return;
    const double debt = m_EmissionDebt;
    const double due = debt + rate * window;
    const double born = std::floor(due);
    m_EmissionDebt = static_cast<float>(due - born);

    // Birth j happens (j - debt) / rate into the step. Skip those already dead at its end, and, when
    // space is short, the oldest of the rest.
    const double lifetime = std::max(0.0f, StartLifetime);
    const double firstAlive = std::floor(debt + rate * (seconds - lifetime)) + 1.0;
    const double free = static_cast<double>(m_MaxParticles) - static_cast<double>(m_Particles.size());
    const double first = std::max({1.0, firstAlive, born - free + 1.0});
    const auto count = static_cast<int>(std::clamp(born - first + 1.0, 0.0, free));
    if (count > 0 && m_NeedsSeed)
        Seed();
    const Vec3 gravity = GravityInSimulationSpace();
    for (int k = 0; k < count; ++k)
    {
        const double j = first + k;
        const auto age = static_cast<float>(seconds - (j - debt) / rate);
        Particle particle = NewParticle();
        particle.remainingLifetime -= age;
        if (particle.remainingLifetime <= 0.0f)
            continue;
        Fly(particle, gravity, age);
        m_Particles.push_back(particle);
    }
}

void ParticleSystem::Seed()
{
    m_NeedsSeed = false;
    if (RandomSeed != 0)
    {
        m_Random = Random(RandomSeed);
        return;
    }
    Random& shared = *Services().random;
    const std::uint64_t high = shared.NextUInt();
    m_Random = Random((high << 32) | shared.NextUInt());
}

Particle ParticleSystem::NewParticle()
{
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};
    if (Shape == ParticleShape::Box)
    {
        const Vec3 half = BoxSize * 0.5f;
        origin = {m_Random.Range(-half.x, half.x), m_Random.Range(-half.y, half.y),
                  m_Random.Range(-half.z, half.z)};
    }
    else
    {
        // Uniform over the disc; the spread grows towards the rim (anywhere inside the cone for a point).
        const float around = m_Random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float reach = std::sqrt(m_Random.Range(0.0f, 1.0f));
        const float tilt = ConeAngle * kDegToRad * (ConeRadius > 0.0f ? reach : m_Random.Range(0.0f, 1.0f));
        origin = {std::cos(around) * reach * ConeRadius, std::sin(around) * reach * ConeRadius, 0.0f};
        direction = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    }

    Particle particle;
    particle.color = StartColor;
    particle.size = StartSize;
    particle.startLifetime = StartLifetime;
    particle.remainingLifetime = StartLifetime;
    if (SimulationSpace == ParticleSimulationSpace::World)
    {
        const Transform& transform = Owner().GetTransform();
        particle.position = transform.TransformPoint(origin);
        particle.velocity = transform.Rotation().Rotate(direction) * StartSpeed;
    }
    else
    {
        particle.position = origin;
        particle.velocity = direction * StartSpeed;
    }
    return particle;
}

Vec3 ParticleSystem::GravityInSimulationSpace() const
{
    const Vec3 down{0.0f, -kGravity * GravityModifier, 0.0f};
    if (SimulationSpace == ParticleSimulationSpace::World || GravityModifier == 0.0f)
        return down;
    return Owner().GetTransform().Rotation().Inverse().Rotate(down);
}

} // namespace engine
