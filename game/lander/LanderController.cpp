#include "game/lander/LanderController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
constexpr float kRockBoostSeconds = 1.2f;
constexpr float kDelayedBoostSoundSeconds = 0.12f;
constexpr float kRockParticlesLifetime = 3.0f;
constexpr float kRockParticlesDrop = 2.0f;
constexpr int kBonusPoints = 100;

void PlaySound(std::shared_ptr<const engine::AudioClip> AudioSettings::*clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->Settings.*clip);
}

void TellThrustSound(bool thrusting)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetThrustingSound(thrusting);
}
} // namespace

void LanderController::OnCreate()
{
    s_Instance = this;
    m_SecondsToLoseThrust = MaximumThrustTime;
    // Read before the level manager's scene-load reaction clears an accepted retry percentage: that order
    // is what starts a continued attempt lower.
    if (const LevelManager* levels = LevelManager::Instance())
    {
        engine::Transform& transform = Owner().GetTransform();
        engine::Vec3 position = transform.Position();
        position.y = levels->LevelFinalHeight();
        transform.SetPosition(position);
    }
}

void LanderController::OnFirstFrame()
{
    m_Rigid = GetComponent<engine::Rigidbody>();
    OnLevelChanged();
}

void LanderController::OnLevelChanged()
{
    const LevelSettings& level = LevelManager::Instance()->CurrentLevel();
    ThrustForce = level.BaseThrust;
    MinimumVelocity = level.MinSpeed;
    MaximumVelocity = level.MaxSpeed;
}

bool LanderController::IsLosingThrust() const
{
    return m_SecondsToLoseThrust > 0.0f && !m_ThrustNeedsRegain && m_SecondsToLoseThrust < ThrustWarningTime;
}

float LanderController::HorizontalVelocity()
{
    if (!m_Rigid)
        m_Rigid = GetComponent<engine::Rigidbody>();
    return m_Rigid ? m_Rigid->Velocity().x : 0.0f;
}

bool LanderController::ReadThrustInput() const
{
    engine::Engine& engine = GetEngine();
    const engine::InputState& input = engine.Input();
    // A finger on a button (the pause button in flight) presses the button, not the engine.
    return input.IsKeyHeld(engine::Key::Space) ||
           std::any_of(input.Touches().begin(), input.Touches().end(),
                       [&](const engine::Touch& touch) { return !engine.IsButtonAt(touch.position); });
}

void LanderController::OnFixedStep()
{
    engine::Rigidbody* body = m_Rigid.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!body || !levels)
        return;
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    const float pm = PhysicsMultiplier;

    if (m_InFlybyAnimation)
    {
        body->AddForce({LanderFlightModel::FlybySidewaysForce * dt, 0.0f, 0.0f});
        if (body->Velocity().y < 0.0f)
            body->AddForce({0.0f, LanderFlightModel::FlybyLiftForce * dt, 0.0f});
    }
    if (HasEnded())
    {
        IsThrusting = false;
        TellThrustSound(false);
        return;
    }

    const float gravity = levels->CurrentLevel().GravityToUse * LanderFlightModel::GravityPerUnit;
    body->AddAcceleration(engine::Vec3{0.0f, -gravity * pm, 0.0f} * dt);
    if (m_ExplosionTime > 0.0f)
    {
        m_ExplosionTime -= dt;
        const float fade = m_ExplosionTime + 0.01f;
        body->AddForce({0.0f, fade * fade * ThrustForce * pm * dt, 0.0f});
    }

    IsThrusting = ReadThrustInput();
    ApplyBudgetCeiling();
    if (m_SecondsToLoseThrust < 0.0f || m_ThrustNeedsRegain)
        IsThrusting = false;
    TellThrustSound(IsThrusting);

    const bool inLandingPhase = levels->InLandingPhase();
    if (inLandingPhase)
    {
        body->AddForce({0.0f, ThrustForce * pm * dt * LanderFlightModel::LandingPhaseCushion, 0.0f});
        body->SetLinearDrag(LanderFlightModel::LandingPhaseDrag);
    }
    ApplyThrustOrCoast(inLandingPhase, dt);
    ApplySpeedLimits(inLandingPhase);
}

void LanderController::ApplyBudgetCeiling()
{
    if (Owner().GetTransform().Position().y < ThrustLossMinimumHeight ||
        m_SecondsToLoseThrust > MaximumThrustTime)
    {
        m_SecondsToLoseThrust = MaximumThrustTime;
        m_ThrustNeedsRegain = false;
    }
}

void LanderController::ApplyThrustOrCoast(bool inLandingPhase, float dt)
{
    if (IsThrusting)
    {
        const float multiplier = inLandingPhase ? ThrustInLandingPhaseMultiplier : 1.0f;
        m_Rigid->AddForce({0.0f, dt * multiplier * ThrustForce * PhysicsMultiplier, 0.0f});
        m_SecondsToLoseThrust -= dt;
        if (m_SecondsToLoseThrust <= 0.0f)
        {
            m_ThrustNeedsRegain = true;
            PlaySound(&AudioSettings::EngineLock);
        }
        if (m_FreefallTime > 0.0f)
            StopFreefall();
        return;
    }
    m_SecondsToLoseThrust += dt * ThrustRegainSpeed;
    if (m_ExplosionTime <= 0.0f)
        m_FreefallTime += dt;
}

void LanderController::ApplySpeedLimits(bool inLandingPhase)
{
    engine::Rigidbody& body = *m_Rigid;
    const float upperLimit = inLandingPhase
                                 ? MinimumVelocity
                                 : -LanderFlightModel::SlowestFallPerMinimumVelocity * MinimumVelocity;
    if (body.Velocity().y > upperLimit)
        body.SetVelocity({0.0f, upperLimit, 0.0f});
    if (body.Velocity().y < -MaximumVelocity)
        body.SetVelocity({0.0f, -MaximumVelocity, 0.0f});
    const engine::Vec3 velocity = body.Velocity();
    CurrentVelocity = std::fabs(velocity.y);
    if (inLandingPhase && velocity.x < SpeedInLandingPhase)
        body.SetVelocity({SpeedInLandingPhase, velocity.y, 0.0f});
}

void LanderController::StopFreefall()
{
    EndFreefall(true);
}

void LanderController::EndFreefall(bool banked)
{
    // Once the attempt is over nothing more is counted; a crash forfeits the fall it ended.
    if (banked && !HasEnded() && m_FreefallTime > 0.0f)
        if (LevelManager* levels = LevelManager::Instance())
            levels->ApplyFreefallAward();
    m_FreefallTime = 0.0f;
}

void LanderController::NoteEnd(AttemptEndCause cause, float speed)
{
    if (!HasEnded() && m_End.cause == AttemptEndCause::None)
        m_End = {cause, speed};
}

void LanderController::ReportLandingSuccess()
{
    if (HasEnded())
        return;
    NoteEnd(m_InFlybyAnimation ? AttemptEndCause::Flyby : AttemptEndCause::Touchdown);
    // A flyby succeeds at the approach: the fall that brought the lander there counts before the award.
    if (m_FreefallTime > 0.0f)
    {
        EndFreefall(true);
        m_ExplosionTime = 0.0f;
    }
    IsLanded = true;
    IsThrusting = false;
    LevelManager::Instance()->ReportFinishedGame(true);
    OnGoodLanding.Invoke();
    PlaySound(m_InFlybyAnimation ? &AudioSettings::Flyby : &AudioSettings::GoodLanding);
    StartRoutine(SlowdownToZero());
}

void LanderController::ReportSuccessfulFlyby()
{
    if (HasEnded())
        return;
    m_InFlybyAnimation = true;
    ReportLandingSuccess();
}

void LanderController::ReportDeadlyCollision()
{
    if (HasEnded())
        return;
    NoteEnd(AttemptEndCause::Obstacle);
    if (m_FreefallTime > 0.0f)
    {
        m_ExplosionTime = 0.0f;
        EndFreefall(false);
    }
    LevelManager& levels = *LevelManager::Instance();
    GetEngine().GetTime().SetTimeScale(levels.TimeScaleForGameplay());
    levels.ReportFinishedGame(false);
    IsDestroyed = true;
    OnDeadlyCollision.Invoke();
    PlaySound(&AudioSettings::Crash);
    StartRoutine(SlowdownToZero());
}

void LanderController::ReportRockDestruction(engine::GameObject& rock)
{
    if (HasEnded())
        return;
    EndFreefall(true);
    m_ExplosionTime = kRockBoostSeconds;
    if (OnRockDestruction.ListenerCount() > 0)
        OnRockDestruction.Invoke(rock.GetTransform().Position());
    LevelManager::Instance()->ApplyRockDestructionBonus();
    PlaySound(&AudioSettings::BoostUsed);
    if (AudioManager* audio = AudioManager::Instance())
        StartRoutine(PlayDelayedSound(audio->Settings.BoostUsed, kDelayedBoostSoundSeconds));
    GetEngine().Remove(rock);
    SpawnRockDestructionParticles();
}

void LanderController::SpawnRockDestructionParticles()
{
    const engine::GameObject* particles = RockDestructionParticles.Get();
    if (!particles)
        return;
    engine::GameObject& copy = GetEngine().Instantiate(*particles, &Owner());
    const engine::Transform& lander = Owner().GetTransform();
    copy.GetTransform().SetPosition(lander.Position() +
                                    lander.Rotation().Rotate({0.0f, -kRockParticlesDrop, 0.0f}));
    GetEngine().Remove(copy, kRockParticlesLifetime);
}

void LanderController::ReportBonusPointsGained(engine::Vec3 position)
{
    if (HasEnded())
        return;
    OnBonusPointGathered.Invoke(position);
    LevelManager::Instance()->TotalPoints += kBonusPoints;
    PlaySound(&AudioSettings::BonusPointsGained);
}

void LanderController::ReportSoCloseAction(engine::Vec3 position)
{
    OnSoCloseAction.Invoke(position);
    if (!HasEnded())
        PlaySound(&AudioSettings::NearMiss);
}

engine::Routine LanderController::SlowdownToZero()
{
    // From here on this routine owns the time scale; the level manager stops imposing the play scale.
    LevelManager::Instance()->SetIsSlowingDownAfterCrash(true);
    engine::Time& time = GetEngine().GetTime();
    co_await engine::WaitForSeconds(0.2);
    while (time.TimeScale() > 0.1f)
    {
        co_await engine::WaitForRealSeconds(0.03);
        time.SetTimeScale(std::max(0.0f, time.TimeScale() * 0.92f));
    }
    time.SetTimeScale(0.0f);
}

engine::Routine LanderController::PlayDelayedSound(std::shared_ptr<const engine::AudioClip> clip,
                                                   float delaySeconds)
{
    co_await engine::WaitForRealSeconds(delaySeconds);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(clip);
}

} // namespace game
