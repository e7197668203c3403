// The translator on a UI text: what the element shows frame by frame.
#include "game/hud/TextLateTranslator.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/TranslationManager.h"
#include "support/HeadlessRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace
{
using game::Language;
using game::TextLateTranslator;

/// Writes a text every frame, as a HUD readout does.
class TextWriter : public engine::ComponentOf<TextWriter>
{
public:
    std::string Written;

protected:
    void OnFrame() override { Owner().GetComponent<engine::Text>()->SetText(Written); }
};

class TextLateTranslatorTest : public testing::Test
{
protected:
    /// The scene: a Polish translation manager over the given table (none when withManager is false), then
    /// what the test builds.
    void Load(const std::function<void(engine::Engine&)>& build, bool withManager = true)
    {
        const std::filesystem::path assets = m_Folder.Path() / "assets";
        std::filesystem::create_directories(assets);
        std::ofstream(assets / "Translations", std::ios::binary)
            << "en;pl\nSTART;START PL\nA;B\nB;C\nNumber;Liczba\n";
        m_Engine = std::make_unique<engine::Engine>(engine::EngineConfig{m_Folder.Path() / "data", assets});
        m_Runner = std::make_unique<engine::HeadlessRunner>(*m_Engine);
        m_Engine->RegisterScene(0, "Main",
                                [build, withManager](engine::Engine& engine)
                                {
                                    if (withManager)
                                        engine.CreateObject("Translations")
                                            .AddComponent<game::TranslationManager>()
                                            .ReportedDeviceLanguage = Language::Polish;
                                    build(engine);
                                });
        m_Engine->LoadSceneAsync(0);
        m_Runner->Step();
    }

    static engine::Text& AddLabel(engine::Engine& engine, const std::string& name, const std::string& text)
    {
        engine::Text& label = engine.CreateObject(name).AddComponent<engine::Text>();
        label.SetText(text);
        return label;
    }

    std::string Shown(std::string_view name)
    {
        return m_Engine->Find(name)->GetComponent<engine::Text>()->GetText();
    }

    void Step() { m_Runner->Step(); }

    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessRunner> m_Runner;
};

TEST_F(TextLateTranslatorTest, ReplacesItsTextByTheTranslationAndKeepsUpWithChanges)
{
    Load(
        [](engine::Engine& engine)
        {
            AddLabel(engine, "Start", "START").Owner().AddComponent<TextLateTranslator>();
            AddLabel(engine, "Other", "NOT IN THE TABLE").Owner().AddComponent<TextLateTranslator>();
        });
    EXPECT_EQ(Shown("Start"), "START PL");
    EXPECT_EQ(Shown("Other"), "NOT IN THE TABLE");

    m_Engine->Find("Other")->GetComponent<engine::Text>()->SetText("START");
    Step();
    EXPECT_EQ(Shown("Other"), "START PL");
}

TEST_F(TextLateTranslatorTest, ATranslationThatIsAKeyIsTranslatedAgainNextFrame)
{
    Load([](engine::Engine& engine)
         { AddLabel(engine, "Label", "A").Owner().AddComponent<TextLateTranslator>(); });
    EXPECT_EQ(Shown("Label"), "B");
    Step();
    EXPECT_EQ(Shown("Label"), "C");
    Step();
    EXPECT_EQ(Shown("Label"), "C");
}

TEST_F(TextLateTranslatorTest, ATextRewrittenEveryFrameShowsTranslatedOnlyWhenTheWriterComesFirst)
{
    Load(
        [](engine::Engine& engine)
        {
            engine::GameObject& before = AddLabel(engine, "WriterFirst", "").Owner();
            before.AddComponent<TextWriter>().Written = "Number";
            before.AddComponent<TextLateTranslator>();
            engine::GameObject& after = AddLabel(engine, "TranslatorFirst", "").Owner();
            after.AddComponent<TextLateTranslator>();
            after.AddComponent<TextWriter>().Written = "Number";
        });
    Step();
    EXPECT_EQ(Shown("WriterFirst"), "Liczba");
    EXPECT_EQ(Shown("TranslatorFirst"), "Number");
}

TEST_F(TextLateTranslatorTest, WithoutAManagerTextsStayAsTheyAre)
{
    Load([](engine::Engine& engine)
         { AddLabel(engine, "Start", "START").Owner().AddComponent<TextLateTranslator>(); },
         false);
    Step();
    EXPECT_EQ(Shown("Start"), "START");
}

TEST_F(TextLateTranslatorTest, AnObjectWithNoTextIsLeftAlone)
{
    Load([](engine::Engine& engine) { engine.CreateObject("Bare").AddComponent<TextLateTranslator>(); });
    Step();
    EXPECT_NE(m_Engine->Find("Bare"), nullptr);
}

} // namespace
