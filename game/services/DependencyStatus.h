#pragma once

#include <string_view>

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

} // namespace game
