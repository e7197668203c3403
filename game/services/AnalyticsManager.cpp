#include "game/services/AnalyticsManager.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"

#include <exception>

namespace game
{

engine::Event<const AnalyticsReport&>& AnalyticsManager::ReportTaken()
{
    static engine::Event<const AnalyticsReport&> event;
    return event;
}

void AnalyticsManager::OnCreate()
{
    engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object);
}

void AnalyticsManager::OnFirstFrame()
{
    std::vector<engine::Ref<engine::Component>> providers;
    for (const auto& component : Owner().Components())
        if (dynamic_cast<IAnalyticsProvider*>(component.get()) && !component->IsPendingRemoval())
            providers.emplace_back(component.get());
    m_AnalyticsProviders = std::move(providers);
    for (IAnalyticsProvider* provider : LiveProviders())
        provider->Initialize();
}

void AnalyticsManager::OnFrame()
{
    // Index, not iterator: an action may enqueue another, which then runs in this same pass.
    for (std::size_t i = 0; i < m_EnqueuedActions.size(); ++i)
    {
        std::function<void()> action = m_EnqueuedActions[i];
        action();
    }
    m_EnqueuedActions.clear();
}

void AnalyticsManager::OnAppPause(bool paused)
{
    if (IsStarted() && !paused)
        ReportAppStarted();
}

std::vector<IAnalyticsProvider*> AnalyticsManager::LiveProviders() const
{
    std::vector<IAnalyticsProvider*> live;
    if (!m_AnalyticsProviders)
        return live;
    for (const auto& ref : *m_AnalyticsProviders)
        if (engine::Component* component = ref.Get(); component && !component->IsPendingRemoval())
            live.push_back(dynamic_cast<IAnalyticsProvider*>(component));
    return live;
}

void AnalyticsManager::FanOut(std::string_view reportName,
                              const std::vector<std::pair<std::string, int>>& parameters,
                              const Delivery& deliver)
{
    const std::vector<IAnalyticsProvider*> providers = LiveProviders();
    for (std::size_t i = 0; i < providers.size(); ++i)
    {
        IAnalyticsProvider& provider = *providers[i];
        bool taken = false;
        try
        {
            if (provider.IsReady())
            {
                deliver(provider);
                taken = true;
            }
        }
        catch (...)
        {
            engine::Log::Warning("Could not report " + std::string(reportName) + " for provider " +
                                 std::to_string(i));
        }
        if (taken)
            ReportTaken().Invoke({std::string(provider.ProviderName()), std::string(reportName), parameters});
    }
}

void AnalyticsManager::ReportAppStarted()
{
    if (!IsStarted())
    {
        m_EnqueuedActions.push_back(
            [self = engine::Ref<AnalyticsManager>(this)]
            {
                if (self)
                    self->ReportAppStarted();
            });
        return;
    }
    FanOut("AppStarted", {}, [](IAnalyticsProvider& provider) { provider.ReportAppStarted(); });
}

void AnalyticsManager::ReportLevelStarted(int levelNum)
{
    if (!IsStarted())
        return;
    FanOut("LevelStarted", {{"levelNum", levelNum}},
           [levelNum](IAnalyticsProvider& provider) { provider.ReportLevelStarted(levelNum); });
}

void AnalyticsManager::ReportGameplayEnded(int level, int points)
{
    if (!IsStarted())
        return;
    FanOut("LevelEnded", {{"level", level}, {"points", points}},
           [level, points](IAnalyticsProvider& provider) { provider.ReportLevelEnded(level, points); });
}

} // namespace game
