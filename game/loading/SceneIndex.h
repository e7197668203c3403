#pragma once

namespace game
{

/// Build indices of the game's scenes.
enum SceneIndex : int
{
    LoaderSceneIndex = 0,
    LateLoaderSceneIndex = 1,
    MainSceneIndex = 2,
};

} // namespace game
