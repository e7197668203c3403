#include "game/services/DependencyStatus.h"

#include "engine/time/MainThreadQueue.h"
#include "game/services/ServiceSettings.h"

#include <utility>

namespace game
{

DependencyStatus DependencyStatusOf(std::string_view url)
{
    if (url.empty())
        return DependencyStatus::NotConfigured;
    if (!IsAcceptedServiceUrl(url))
        return DependencyStatus::UnsupportedUrl;
    return DependencyStatus::Available;
}

void PostDependencyStatus(std::string_view url, engine::MainThreadQueue& mainThread,
                          std::weak_ptr<bool> alive, std::function<void(DependencyStatus)> onDone)
{
    mainThread.Post(
        [alive = std::move(alive), onDone = std::move(onDone), status = DependencyStatusOf(url)]
        {
            if (!alive.expired() && onDone)
                onDone(status);
        });
}

} // namespace game
