#include "game/services/DebugAnalyticsMicrosystem.h"

#include "engine/platform/Log.h"

#include <string>

namespace game
{

void DebugAnalyticsMicrosystem::Initialize()
{
    engine::Log::Info("Analytics: Initialize()");
    m_IsReady = true;
}

void DebugAnalyticsMicrosystem::ReportAppStarted()
{
    engine::Log::Info("Analytics: ReportAppStarted()");
}

void DebugAnalyticsMicrosystem::ReportLevelStarted(int levelNum)
{
    engine::Log::Info("Analytics: ReportLevelStarted(" + std::to_string(levelNum) + ")");
}

void DebugAnalyticsMicrosystem::ReportLevelEnded(int, int points)
{
    // The level is left out of the line on purpose: only the points matter to whoever reads it.
    engine::Log::Info("Analytics: ReportLevelEnded(" + std::to_string(points) + ")");
}

void DebugAnalyticsMicrosystem::Deinitialize()
{
    engine::Log::Info("Analytics: Deinitialize()");
}

} // namespace game
