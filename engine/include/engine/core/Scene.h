#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

/// How a scene came in; loads always replace every loaded scene.
enum class SceneLoadMode
{
    Single,
};

/// A loaded scene: its build index, name and root objects. Templates are roots that are never active;
/// they exist to be copied and go with the scene.
class Scene
{
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return m_BuildIndex; }
    const std::string& Name() const { return m_Name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }

private:
    friend class SceneTree;
    friend class GameObject;

    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);

    int m_BuildIndex;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace engine
