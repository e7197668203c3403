#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/HitUploader.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game
{

/// The social network service: tells its endpoint that the app was activated, one JSON POST per
/// activation ({"event": "app_activation", "app_id": ..., "install_id": ...}), through a bounded queue on
/// disk like the analytics hits. Main thread only.
class SocialClient
{
public:
    using Clock = HitUploader::Clock;

    static constexpr const char* kQueueFileName = "social-queue.json";
    static constexpr const char* kInstallIdFileName = "social-install-id";
    static constexpr std::size_t kQueueCapacity = 200;

    /// The client and the queue must outlive this object.
    SocialClient(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url,
                 std::string appId, const std::filesystem::path& dataDirectory, Clock clock,
                 HitUploader::Options options = HitUploader::Options{});

    /// Calls onReady once (on a later drain of the main-thread queue) when the service can be used; never
    /// when its URL is not an http or https URL.
    void Initialize(std::function<void()> onReady);
    /// Queues the app-activation event.
    void ActivateApp();
    /// Sends waiting activations when their time has come.
    void Pump() { m_Uploader.Pump(); }
    /// At the end of a run: waits until the deadline at most for the activation on its way to be answered.
    void FinishSending(std::chrono::steady_clock::time_point deadline)
    {
        m_Uploader.FinishSending(m_MainThread, deadline);
    }

    const HitUploader& Uploader() const { return m_Uploader; }

private:
    engine::MainThreadQueue& m_MainThread;
    std::string m_Url;
    std::string m_AppId;
    std::string m_InstallId;
    HitUploader m_Uploader;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace game
