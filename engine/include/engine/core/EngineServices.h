#pragma once

namespace engine
{

class AudioBackend;
class Engine;
class InputState;
class PhysicsBackend;
class Random;
class RoutineScheduler;
class SceneTree;
class Time;

/// What an engine lends to its objects, for the modules below it: each module reaches the services it
/// knows (physics its backend, audio its backend) without knowing the engine that owns them all. Filled
/// and kept current by that Engine; every pointer outlives the objects.
struct EngineServices
{
    Engine* engine = nullptr;
    SceneTree* scenes = nullptr;
    RoutineScheduler* routines = nullptr;
    Time* time = nullptr;
    Random* random = nullptr;
    InputState* input = nullptr;
    /// nullptr while the engine runs without physics.
    PhysicsBackend* physics = nullptr;
    AudioBackend* audio = nullptr;
};

} // namespace engine
