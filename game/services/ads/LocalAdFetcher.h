#pragma once

#include "engine/time/MainThreadQueue.h"
#include "game/services/ads/AdFetcher.h"

#include <filesystem>
#include <memory>

namespace game
{

/// The house adverts: VAST documents and creatives read from one folder of the shipped files. Addresses
/// are plain file names relative to that folder; anything else (a scheme, an absolute path, "..") is
/// refused, so a document cannot reach outside it. Tracking pings go nowhere: house adverts count nothing.
class LocalAdFetcher final : public AdFetcher
{
public:
    LocalAdFetcher(std::filesystem::path folder, engine::MainThreadQueue& mainThread);
    ~LocalAdFetcher() override;

    std::string AdUnitUrl(std::string_view unitId) const override;
    void Fetch(const std::string& url, std::size_t maxBytes, Completion onDone) override;
    void Ping(const std::string&) override {}

private:
    AdFetchResult Read(const std::string& name, std::size_t maxBytes) const;

    std::filesystem::path m_Folder;
    engine::MainThreadQueue& m_MainThread;
    // Read by completions, so that none of them runs once this fetcher is gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace game
