#pragma once

#include "game/loading/LoadingSceneStage.h"

namespace game
{

/// A component on the loading controller's object that wants to hear of each stage change.
class ILoaderInitializable
{
public:
    virtual ~ILoaderInitializable() = default;

    virtual void OnLoadingStageChanged(LoadingSceneStage newStage) = 0;
};

} // namespace game
