#pragma once

#include "engine/core/Component.h"
#include "game/services/IAnalyticsProvider.h"

namespace game
{

/// An analytics provider that only writes what it is told to the log; ready once initialised.
class DebugAnalyticsMicrosystem : public engine::ComponentOf<DebugAnalyticsMicrosystem>,
                                  public IAnalyticsProvider
{
public:
    void Initialize() override;
    void ReportAppStarted() override;
    void ReportLevelStarted(int levelNum) override;
    void ReportLevelEnded(int level, int points) override;
    void Deinitialize() override;
    bool IsReady() const override { return m_IsReady; }
    std::string_view ProviderName() const override { return "DebugAnalyticsMicrosystem"; }

private:
    bool m_IsReady = false;
};

} // namespace game
