#include "game/services/ads/AdScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace game
{
namespace
{
// The game's palette: deep space behind the creative, a navy bar, amber for the advert badge.
constexpr engine::Color kSpace{0.027f, 0.043f, 0.102f, 1.0f};
constexpr engine::Color kPanel{0.071f, 0.102f, 0.2f, 0.85f};
constexpr engine::Color kCaution{1.0f, 0.69f, 0.125f, 1.0f};
constexpr engine::Color kTextWhite{0.949f, 0.961f, 1.0f, 1.0f};
constexpr engine::Color kGoGreen{0.224f, 0.898f, 0.549f, 1.0f};

constexpr engine::Vec2 kReference{1080.0f, 1920.0f};
constexpr float kBarHeight = 150.0f;

engine::RectTransform& Stretch(engine::GameObject& object)
{
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    return rect;
}

engine::RectTransform& Pin(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size)
{
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::HorizontalAlignment alignment)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    Stretch(object);
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment({alignment, engine::VerticalAlignment::Middle});
    label.SetColor(kTextWhite);
    return label;
}

// The creative as large as fits below the bar, keeping its proportions.
engine::Vec2 FittedSize(const AdCreative& creative)
{
    const engine::Vec2 room{kReference.x, kReference.y - kBarHeight};
    const float scale = std::min(room.x / static_cast<float>(creative.Width()),
                                 room.y / static_cast<float>(creative.Height()));
    return {static_cast<float>(creative.Width()) * scale, static_cast<float>(creative.Height()) * scale};
}

std::string WholeSeconds(double seconds)
{
    return std::to_string(static_cast<int>(std::ceil(seconds - 1e-6)));
}
} // namespace

AdScreen& AdScreen::Open(engine::GameObject& host, const LoadedAd& ad, AdFormat format, Listener listener)
{
    engine::GameObject& root = host.CreateChild("AdScreen");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.ReferenceResolution = kReference;
    canvas.MatchWidthOrHeight = 0.5f;
    canvas.SortingOrder = SortingOrder;
    Stretch(root);

    // The backdrop catches every tap, so nothing of the game beneath can be pressed.
    engine::GameObject& backdrop = root.CreateChild("Backdrop");
    Stretch(backdrop);
    backdrop.AddComponent<engine::UiImage>().SetColor(kSpace);

    // The screen holds the only decoded copy, so the picture's memory goes when the screen does.
    if (std::shared_ptr<const engine::Image> picture = ad.creative ? ad.creative->Decode() : nullptr)
    {
        engine::GameObject& creative = root.CreateChild("Creative");
        Pin(creative, {0.5f, 0.0f}, {0.0f, 0.0f}, FittedSize(*ad.creative));
        creative.AddComponent<engine::UiImage>().SetSprite(std::move(picture));
    }

    engine::GameObject& bar = root.CreateChild("Bar");
    Pin(bar, {0.5f, 1.0f}, {0.0f, 0.0f}, {kReference.x, kBarHeight});
    bar.AddComponent<engine::UiImage>().SetColor(kPanel);

    engine::GameObject& badge = bar.CreateChild("Badge");
    Pin(badge, {0.0f, 0.5f}, {40.0f, 0.0f}, {110.0f, 70.0f});
    badge.AddComponent<engine::UiImage>().SetColor(kCaution);
    AddLabel(badge, "BadgeText", "AD", 44.0f, engine::HorizontalAlignment::Center).SetColor(kSpace);

    engine::GameObject& countdownObject = bar.CreateChild("Countdown");
    Pin(countdownObject, {0.0f, 0.5f}, {180.0f, 0.0f}, {560.0f, kBarHeight});
    engine::Text& countdown = countdownObject.AddComponent<engine::Text>();
    countdown.SetFontSize(46.0f);
    countdown.SetAlignment({engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle});
    countdown.SetColor(kTextWhite);

    engine::GameObject& closeButton = bar.CreateChild("CloseButton");
    Pin(closeButton, {1.0f, 0.5f}, {-30.0f, 0.0f}, {280.0f, 100.0f});
    closeButton.AddComponent<engine::UiImage>().SetColor(kGoGreen);
    AddLabel(closeButton, "Caption", "CLOSE", 50.0f, engine::HorizontalAlignment::Center).SetColor(kSpace);

    AdScreen& screen = root.AddComponent<AdScreen>();
    const double duration = ad.durationSeconds;
    const double closableAfter =
        format == AdFormat::RewardedVideo ? duration : ad.skipAfterSeconds.value_or(duration);
    screen.m_Playback.emplace(duration, closableAfter);
    screen.m_Format = format;
    screen.m_Listener = std::move(listener);
    screen.m_Countdown = &countdown;
    screen.m_CloseButton = &closeButton;
    closeButton.AddComponent<engine::Button>().OnClick.Subscribe(
        [self = engine::Ref<AdScreen>(screen)]
        {
            if (AdScreen* live = self.Get())
                live->Close();
        });
    screen.Refresh();
    return screen;
}

void AdScreen::OnFirstFrame()
{
    Report("start");
}

void AdScreen::OnFrame()
{
    if (m_Closed || !m_Playback)
        return;
    for (const std::string_view event : m_Playback->Advance(GetEngine().GetTime().UnscaledDeltaTime()))
        Report(event);
    Refresh();
}

void AdScreen::Close()
{
    if (CanClose())
        Dismiss();
}

void AdScreen::Dismiss()
{
    if (m_Closed)
        return;
    m_Closed = true;
    if (m_Playback && !m_Playback->IsComplete())
        Report("skip");
    Report("closeLinear");
    GetEngine().Remove(Owner());
}

std::string AdScreen::CountdownText() const
{
    if (!m_Playback)
        return {};
    if (m_Format == AdFormat::RewardedVideo)
        return m_Playback->IsComplete() ? "Reward earned"
                                        : "Reward in " + WholeSeconds(m_Playback->RemainingSeconds()) + " s";
    if (m_Playback->IsComplete())
        return "Thanks for watching";
    if (!m_Playback->CanClose())
        return "Skip in " + WholeSeconds(m_Playback->SecondsUntilClosable()) + " s";
    return "Ends in " + WholeSeconds(m_Playback->RemainingSeconds()) + " s";
}

void AdScreen::Report(std::string_view event)
{
    // The listener may drop the advert and with it this screen's listener: call a copy.
    if (const Listener listener = m_Listener)
        listener(event);
}

void AdScreen::Refresh()
{
    if (engine::Text* countdown = m_Countdown.Get())
        countdown->SetText(CountdownText());
    if (engine::GameObject* closeButton = m_CloseButton.Get())
        closeButton->SetActive(CanClose());
}

} // namespace game
