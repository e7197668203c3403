#pragma once

#include <string_view>

namespace game
{

/// A destination of analytics reports: a component on the analytics manager's object.
class IAnalyticsProvider
{
public:
    virtual ~IAnalyticsProvider() = default;

    /// Starts the provider up; the manager calls it once.
    virtual void Initialize() = 0;
    /// The app came to the foreground.
    virtual void ReportAppStarted() = 0;
    /// A level attempt started; levelNum is the zero-based level index.
    virtual void ReportLevelStarted(int levelNum) = 0;
    /// A level attempt ended; level is the one-based level number.
    virtual void ReportLevelEnded(int level, int points) = 0;
    /// Shuts the provider down.
    virtual void Deinitialize() = 0;
    /// Whether the provider can take reports now.
    virtual bool IsReady() const = 0;
    /// How reports name the provider.
    virtual std::string_view ProviderName() const = 0;

protected:
    IAnalyticsProvider() = default;
    IAnalyticsProvider(const IAnalyticsProvider&) = default;
    IAnalyticsProvider& operator=(const IAnalyticsProvider&) = default;
};

} // namespace game
