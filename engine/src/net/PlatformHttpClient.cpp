#include "engine/net/PlatformHttpClient.h"

#include "engine/net/CurlHttpClient.h"

namespace engine
{

std::unique_ptr<HttpClient> CreatePlatformHttpClient(MainThreadQueue& mainThread)
{
    return std::make_unique<CurlHttpClient>(mainThread);
}

} // namespace engine
