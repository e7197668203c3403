#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

Scene::Scene(int buildIndex, std::string name) : m_BuildIndex(buildIndex), m_Name(std::move(name)) {}

Scene::~Scene() = default;

void Scene::AdoptRoot(std::unique_ptr<GameObject> root)
{
    root->m_Scene = this;
    m_Roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root)
{
    auto found =
        std::find_if(m_Roots.begin(), m_Roots.end(), [&](const auto& owned) { return owned.get() == &root; });
    if (found == m_Roots.end())
        return nullptr;
    std::unique_ptr<GameObject> released = std::move(*found);
    m_Roots.erase(found);
    released->m_Scene = nullptr;
    return released;
}

} // namespace engine
