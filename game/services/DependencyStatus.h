#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine
{
class MainThreadQueue;
}

namespace game
{

/// What a service client's dependency check found.
enum class DependencyStatus
{
    Available,
    /// No address was configured for the service.
    NotConfigured,
    /// The configured address is not an http or https URL.
    UnsupportedUrl,
};

/// The status as messages spell it.
constexpr std::string_view DependencyStatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::NotConfigured:
        return "NotConfigured";
    case DependencyStatus::UnsupportedUrl:
        return "UnsupportedUrl";
    }
    return "Unknown";
}

/// The status of a service at this address: not configured, not a URL the game speaks, or available.
DependencyStatus DependencyStatusOf(std::string_view url);

/// Posts the status of the service at this address to the main thread, as a check that answers later
/// would; `onDone` is dropped if `alive` has expired by then.
void PostDependencyStatus(std::string_view url, engine::MainThreadQueue& mainThread,
                          std::weak_ptr<bool> alive, std::function<void(DependencyStatus)> onDone);

} // namespace game
