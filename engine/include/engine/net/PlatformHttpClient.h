#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"

#include <memory>

namespace engine
{

/// The HTTP client of the platform the game runs on: CurlHttpClient on the desktop, the browser's fetch
/// in the browser. Either delivers its completions through the main-thread queue.
std::unique_ptr<HttpClient> CreatePlatformHttpClient(MainThreadQueue& mainThread);

} // namespace engine
