#pragma once

#include "engine/time/MainThreadQueue.h"
#include "game/services/ads/AdFetcher.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace game
{

/// The house adverts: VAST documents and creatives read from folders of the shipped files (the documents'
/// folder, then the rasterised pictures'), a name from the first folder that holds it. Addresses are plain
/// file names relative to those folders; anything else (a scheme, an absolute path, "..") is refused, so a
/// document cannot reach outside them. Tracking pings go nowhere: house adverts count nothing.
class LocalAdFetcher final : public AdFetcher
{
public:
    LocalAdFetcher(std::vector<std::filesystem::path> folders, engine::MainThreadQueue& mainThread);
    ~LocalAdFetcher() override;

    std::string AdUnitUrl(std::string_view unitId) const override;
    void Fetch(const std::string& url, std::size_t maxBytes, Completion onDone) override;
    void Ping(const std::string&) override {}

private:
    AdFetchResult Read(const std::string& name, std::size_t maxBytes) const;

    std::vector<std::filesystem::path> m_Folders;
    engine::MainThreadQueue& m_MainThread;
    // Read by completions, so that none of them runs once this fetcher is gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace game
