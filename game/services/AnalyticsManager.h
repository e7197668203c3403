#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/IAnalyticsProvider.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// One report that a provider took, for those who watch the run (the headless output).
struct AnalyticsReport
{
    std::string provider;
    /// "AppStarted", "LevelStarted" or "LevelEnded".
    std::string report;
    /// The report's arguments by name, in the order of the call.
    std::vector<std::pair<std::string, int>> parameters;
};

/// The single entry point of analytics: fans every report out to the providers on its own object,
/// skipping those that are not ready and, with a warning, those that fail, so analytics never stops the
/// game. Survives scene loads; the first instance wins and a later copy removes its object.
class AnalyticsManager : public engine::ComponentOf<AnalyticsManager>
{
public:
    static AnalyticsManager* Instance() { return s_Instance.Get(); }

    /// Whether the providers have been collected (on the manager's first frame).
    bool IsStarted() const { return m_AnalyticsProviders.has_value(); }

    /// The app came to the foreground; before the start the report waits for the first frame after it.
    void ReportAppStarted();
    /// A level attempt started (zero-based index); dropped before the start.
    void ReportLevelStarted(int levelNum);
    /// A level attempt ended (one-based number, points with 1000000 added for a landing); dropped before
    /// the start.
    void ReportGameplayEnded(int level, int points);

    /// Raised for every report a provider took, on the main thread.
    static engine::Event<const AnalyticsReport&>& ReportTaken();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    using Delivery = std::function<void(IAnalyticsProvider&)>;

    /// Gives the report to every ready provider; a failing one gets the warning with its index.
    void FanOut(std::string_view reportName, const std::vector<std::pair<std::string, int>>& parameters,
                const Delivery& deliver);
    std::vector<IAnalyticsProvider*> LiveProviders() const;

    static inline engine::Ref<AnalyticsManager> s_Instance;
    /// Empty until the first frame; then the providers on the manager's object, in component order.
    std::optional<std::vector<engine::Ref<engine::Component>>> m_AnalyticsProviders;
    /// Reports that wait for the start.
    std::vector<std::function<void()>> m_EnqueuedActions = WithCapacity(10);

    static std::vector<std::function<void()>> WithCapacity(std::size_t capacity)
    {
        std::vector<std::function<void()>> actions;
        actions.reserve(capacity);
        return actions;
    }
};

} // namespace game
