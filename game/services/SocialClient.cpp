#include "game/services/SocialClient.h"

#include "game/services/ServiceSettings.h"
#include "game/services/VisitorId.h"

#include <nlohmann/json.hpp>

#include <cassert>

namespace game
{

SocialClient::SocialClient(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url,
                           std::string appId, const std::filesystem::path& dataDirectory, Clock clock,
                           HitUploader::Options options)
    : m_MainThread(mainThread), m_Url(std::move(url)), m_AppId(std::move(appId)),
      m_InstallId(LoadOrCreateVisitorId(dataDirectory / kInstallIdFileName)),
      m_Uploader(
          http, StoredHitQueue(dataDirectory / kQueueFileName, kQueueCapacity),
          [this](const std::vector<StoredHit>& batch)
          {
              engine::HttpRequest request;
              request.method = "POST";
              request.url = m_Url;
              request.headers.emplace_back("Content-Type", "application/json");
              assert(!batch.empty() && "the uploader sends only when hits are queued");
              request.body = batch.front().text;
              request.maxBodyBytes = std::size_t{64} * 1024;
              return request;
          },
          std::move(clock),
          [options]
          {
              HitUploader::Options single = options;
              single.batchSize = 1;
              return single;
          }())
{
}

void SocialClient::Initialize(std::function<void()> onReady)
{
    if (!IsAcceptedServiceUrl(m_Url))
        return;
    m_MainThread.Post(
        [alive = std::weak_ptr<bool>(m_Alive), onReady = std::move(onReady)]
        {
            if (!alive.expired() && onReady)
                onReady();
        });
}

void SocialClient::ActivateApp()
{
    m_Uploader.Add(
        nlohmann::json{{"event", "app_activation"}, {"app_id", m_AppId}, {"install_id", m_InstallId}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace game
