#include "game/services/ads/AdScreen.h"

#include "engine/runtime/Engine.h"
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
// Room for the badge's and the close button's words in every language of the UI.
constexpr float kBadgeWidth = 210.0f;
constexpr float kCloseWidth = 300.0f;
constexpr float kCountdownLeft = 40.0f + kBadgeWidth + 30.0f;
constexpr float kCountdownWidth = kReference.x - kCountdownLeft - kCloseWidth - 60.0f;
constexpr float kCountdownFontSize = 34.0f;

engine::RectTransform& Stretch(engine::GameObject& object)
{
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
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

engine::Text& AddCountdownLine(engine::GameObject& bar, std::string name, float height)
{
    engine::GameObject& object = bar.CreateChild(std::move(name));
    engine::AddPinnedRect(object, {0.0f, 0.5f}, {kCountdownLeft, height},
                          {kCountdownWidth, kBarHeight * 0.5f});
    engine::Text& line = object.AddComponent<engine::Text>();
    line.SetFontSize(kCountdownFontSize);
    line.SetAlignment({engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle});
    line.SetColor(kTextWhite);
    return line;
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

void Translate(const AdTextTranslation& translate, engine::Text& text)
{
    if (translate)
        translate(text.Owner());
}
} // namespace

AdScreen& AdScreen::Open(engine::GameObject& host, const LoadedAd& ad, AdFormat format, Listener listener,
                         const AdTextTranslation& translate)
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
        engine::AddPinnedRect(creative, {0.5f, 0.0f}, {0.0f, 0.0f}, FittedSize(*ad.creative));
        creative.AddComponent<engine::UiImage>().SetSprite(std::move(picture));
    }

    engine::GameObject& bar = root.CreateChild("Bar");
    engine::AddPinnedRect(bar, {0.5f, 1.0f}, {0.0f, 0.0f}, {kReference.x, kBarHeight});
    bar.AddComponent<engine::UiImage>().SetColor(kPanel);

    engine::GameObject& badge = bar.CreateChild("Badge");
    engine::AddPinnedRect(badge, {0.0f, 0.5f}, {40.0f, 0.0f}, {kBadgeWidth, 70.0f});
    badge.AddComponent<engine::UiImage>().SetColor(kCaution);
    engine::Text& badgeText = AddLabel(badge, "BadgeText", "AD", 36.0f, engine::HorizontalAlignment::Center);
    badgeText.SetColor(kSpace);
    Translate(translate, badgeText);

    // The countdown's words and its seconds on two lines, so that no language's word order is imposed.
    engine::Text& status = AddCountdownLine(bar, "CountdownStatus", kBarHeight * 0.25f);
    engine::Text& seconds = AddCountdownLine(bar, "CountdownSeconds", -kBarHeight * 0.2f);

    engine::GameObject& closeButton = bar.CreateChild("CloseButton");
    engine::AddPinnedRect(closeButton, {1.0f, 0.5f}, {-30.0f, 0.0f}, {kCloseWidth, 100.0f});
    closeButton.AddComponent<engine::UiImage>().SetColor(kGoGreen);
    engine::Text& closeText =
        AddLabel(closeButton, "Caption", "CLOSE", 50.0f, engine::HorizontalAlignment::Center);
    closeText.SetColor(kSpace);
    Translate(translate, closeText);

    AdScreen& screen = root.AddComponent<AdScreen>();
    // After the screen, which rewrites the words every frame, so that they show translated.
    Translate(translate, status);
    const double duration = ad.durationSeconds;
    const double closableAfter =
        format == AdFormat::RewardedVideo ? duration : ad.skipAfterSeconds.value_or(duration);
    std::vector<double> progressSeconds;
    for (const VastTrackingEvent& tracking : ad.trackingEvents)
        if (tracking.offset)
            progressSeconds.push_back(tracking.offset->SecondsInto(duration));
    screen.m_Playback.emplace(duration, closableAfter, std::move(progressSeconds));
    screen.m_Format = format;
    screen.m_Listener = std::move(listener);
    screen.m_CountdownStatus = &status;
    screen.m_CountdownSeconds = &seconds;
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

std::string_view AdScreen::CountdownStatus() const
{
    if (!m_Playback)
        return {};
    if (m_Format == AdFormat::RewardedVideo)
        return m_Playback->IsComplete() ? "Reward earned" : "Reward in";
    if (m_Playback->IsComplete())
        return "Thanks for watching";
    return m_Playback->CanClose() ? "Ends in" : "Skip in";
}

std::string AdScreen::CountdownSeconds() const
{
    if (!m_Playback || m_Playback->IsComplete())
        return {};
    const bool untilClosable = m_Format != AdFormat::RewardedVideo && !m_Playback->CanClose();
    return WholeSeconds(untilClosable ? m_Playback->SecondsUntilClosable() : m_Playback->RemainingSeconds()) +
           " s";
}

void AdScreen::Report(std::string_view event)
{
    // The listener may drop the advert and with it this screen's listener: call a copy.
    if (const Listener listener = m_Listener)
        listener(event);
}

void AdScreen::Refresh()
{
    if (engine::Text* status = m_CountdownStatus.Get())
        status->SetText(std::string(CountdownStatus()));
    if (engine::Text* seconds = m_CountdownSeconds.Get())
        seconds->SetText(CountdownSeconds());
    if (engine::GameObject* closeButton = m_CloseButton.Get())
        closeButton->SetActive(CanClose());
}

} // namespace game
