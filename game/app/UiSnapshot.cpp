#include "game/app/UiSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game
{
namespace
{
double Rounded(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

struct Screen
{
    float width = 1.0f;
    float height = 1.0f;
};

nlohmann::json Centre(const engine::GameObject& object, const Screen& screen)
{
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (!rect)
        return {{"x", nullptr}, {"y", nullptr}};
    const engine::UiRect& area = rect->ScreenRect();
    return {{"x", Rounded((area.x + area.width * 0.5f) / screen.width)},
            {"y", Rounded((area.y + area.height * 0.5f) / screen.height)}};
}

std::string Caption(const engine::GameObject& button)
{
    if (const engine::Text* text = button.GetComponentInChildren<engine::Text>())
        return text->GetText();
    return {};
}

void Describe(const engine::GameObject& object, float canvasAlpha, const Screen& screen,
              nlohmann::json& texts, nlohmann::json& buttons)
{
    for (const engine::Text* text : object.GetComponents<engine::Text>())
    {
        const float alpha = text->GetColor().a * canvasAlpha;
        if (!text->IsActiveAndEnabled() || !(alpha > 0.0f) || text->GetText().empty())
            continue;
        nlohmann::json entry = Centre(object, screen);
        entry["text"] = text->GetText();
        entry["alpha"] = Rounded(alpha);
        texts.push_back(std::move(entry));
    }
    if (const engine::Button* button = object.GetComponent<engine::Button>();
        button && button->IsActiveAndEnabled() && button->Interactable())
    {
        nlohmann::json entry = Centre(object, screen);
        entry["name"] = object.Name();
        entry["text"] = Caption(object);
        buttons.push_back(std::move(entry));
    }
    for (const auto& child : object.Children())
        if (child->ActiveSelf() && !child->IsPendingRemoval())
            Describe(*child, canvasAlpha, screen, texts, buttons);
}
} // namespace

nlohmann::json DescribeUi(engine::Engine& engine)
{
    std::vector<engine::Canvas*> canvases;
    engine.FindComponents(canvases);
    std::erase_if(canvases,
                  [](const engine::Canvas* canvas) {
                      return canvas->Owner().Parent() &&
                             canvas->Owner().Parent()->GetComponentInParent<engine::Canvas>();
                  });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b)
                     { return a->SortingOrder < b->SortingOrder; });
    const Screen screen{static_cast<float>(engine.Input().ScreenWidth()),
                        static_cast<float>(engine.Input().ScreenHeight())};
    nlohmann::json texts = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::Canvas* canvas : canvases)
        Describe(canvas->Owner(), std::clamp(canvas->Alpha, 0.0f, 1.0f), screen, texts, buttons);
    return {{"texts", std::move(texts)}, {"buttons", std::move(buttons)}};
}

} // namespace game
