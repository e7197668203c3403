#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/lander/AttemptEnd.h"
#include "game/lander/LanderFlightModel.h"

#include <memory>

namespace engine
{
class Rigidbody;
struct AudioClip;
} // namespace engine

namespace game
{

/// The lander: its flight model in the fixed step (the level's gravity, the limited engine budget,
/// speed limits, the landing-phase drift) and the reports of everything that happens to it.
class LanderController : public engine::ComponentOf<LanderController>
{
public:
    /// The lander of the loaded scene, or nullptr.
    static LanderController* Instance() { return s_Instance.Get(); }

    engine::Ref<engine::GameObject> RockDestructionParticles;
    bool IsThrusting = false;
    engine::Event<> OnDeadlyCollision;
    engine::Event<engine::Vec3> OnSoCloseAction;
    engine::Event<> OnGoodLanding;
    engine::Event<engine::Vec3> OnBonusPointGathered;
    engine::Event<engine::Vec3> OnRockDestruction;
    /// Nothing reads it yet.
    float TimeAfterLanding = 3.0f;
    bool IsLanded = false;
    bool IsDestroyed = false;
    float ThrustForce = 17000.0f;
    float PhysicsMultiplier = 1.0f;
    float CurrentVelocity = 3.0f;
    float MinimumVelocity = 3.2f;
    float MaximumVelocity = 15.0f;
    float MaximumThrustTime = 7.0f;
    float ThrustRegainSpeed = 4.0f;
    float ThrustWarningTime = 2.5f;
    float ThrustLossMinimumHeight = 10.0f;
    float ThrustInLandingPhaseMultiplier = 9.0f;
    float SpeedInLandingPhase = 4.0f;

    /// The engine still fires but its budget is in the last warning seconds.
    bool IsLosingThrust() const;
    bool LostThrust() const { return m_SecondsToLoseThrust <= 0.0f || m_ThrustNeedsRegain; }
    bool InExplosionAfterBoost() const { return m_ExplosionTime > 0.001f; }
    float FreefallTime() const { return m_FreefallTime; }
    float SecondsToLoseThrust() const { return m_SecondsToLoseThrust; }
    bool ThrustNeedsRegain() const { return m_ThrustNeedsRegain; }
    /// Game seconds left of the push after a rock destruction.
    float ExplosionTime() const { return m_ExplosionTime; }
    float HorizontalVelocity();
    /// Ends the running free fall; its points go into the attempt's (by the engine, the approach).
    void StopFreefall();

    /// How the attempt ended; None while it runs.
    const AttemptEnd& End() const { return m_End; }
    /// Says what a report that follows is about; only the first note of an attempt counts, as its report.
    void NoteEnd(AttemptEndCause cause, float speed = 0.0f);

    // Reports: only the first landing or crash of an attempt counts.
    void ReportLandingSuccess();
    void ReportSuccessfulFlyby();
    void ReportDeadlyCollision();
    void ReportRockDestruction(engine::GameObject& rock);
    void ReportBonusPointsGained(engine::Vec3 position);
    void ReportSoCloseAction(engine::Vec3 position);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;

private:
    bool HasEnded() const { return IsLanded || IsDestroyed; }
    /// Banks the running free fall's points into the attempt's unless the fall ended in a crash.
    void EndFreefall(bool banked);
    void OnLevelChanged();
    bool ReadThrustInput() const;
    void ApplyBudgetCeiling();
    void ApplyThrustOrCoast(bool inLandingPhase, float dt);
    void ApplySpeedLimits(bool inLandingPhase);
    void SpawnRockDestructionParticles();
    engine::Routine SlowdownToZero();
    engine::Routine PlayDelayedSound(std::shared_ptr<const engine::AudioClip> clip, float delaySeconds);

    static inline engine::Ref<LanderController> s_Instance;

    engine::Ref<engine::Rigidbody> m_Rigid;
    float m_ExplosionTime = 0.0f;
    float m_FreefallTime = 0.0f;
    bool m_InFlybyAnimation = false;
    float m_SecondsToLoseThrust = 5.0f;
    bool m_ThrustNeedsRegain = false;
    AttemptEnd m_End;
};

} // namespace game
