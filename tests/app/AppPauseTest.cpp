// When the windowed app holds the game still, and what brings it back.
#include "game/app/AppPause.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

struct PauseCase
{
    const char* name;
    std::function<void(game::AppPause&)> happen;
    bool paused;
};

class AppPauseTest : public testing::TestWithParam<PauseCase>
{
};

TEST_P(AppPauseTest, PausesAndResumesAsThePlayerComesAndGoes)
{
    game::AppPause pause;
    GetParam().happen(pause);
    EXPECT_EQ(pause.IsPaused(), GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(
    AppPause, AppPauseTest,
    testing::Values(
        PauseCase{"RunsAtFirst", [](game::AppPause&) {}, false},
        PauseCase{"APressWhileRunningChangesNothing", [](game::AppPause& p) { p.PressSeen(); }, false},
        PauseCase{"LosingTheFocusPauses", [](game::AppPause& p) { p.FocusChanged(true); }, true},
        PauseCase{"RegainingTheFocusAloneStaysPaused",
                  [](game::AppPause& p)
                  {
                      p.FocusChanged(true);
                      p.FocusChanged(false);
                  },
                  true},
        PauseCase{"APressAfterTheFocusWasLostResumes",
                  [](game::AppPause& p)
                  {
                      p.FocusChanged(true);
                      p.PressSeen();
                  },
                  false},
        PauseCase{"GoingToTheBackgroundPauses", [](game::AppPause& p) { p.BackgroundChanged(true); }, true},
        PauseCase{"APressWhileInTheBackgroundDoesNotResume",
                  [](game::AppPause& p)
                  {
                      p.BackgroundChanged(true);
                      p.PressSeen();
                  },
                  true},
        PauseCase{"BackFromTheBackgroundWaitsForAPress",
                  [](game::AppPause& p)
                  {
                      p.BackgroundChanged(true);
                      p.BackgroundChanged(false);
                  },
                  true},
        PauseCase{"BackFromTheBackgroundAndAPressResumes",
                  [](game::AppPause& p)
                  {
                      p.BackgroundChanged(true);
                      p.BackgroundChanged(false);
                      p.PressSeen();
                  },
                  false}),
    [](const testing::TestParamInfo<PauseCase>& testInfo) { return testInfo.param.name; });

TEST(AppPause, APressTakenForResumingIsSwallowedAndOneWhileRunningIsNot)
{
    game::AppPause pause;
    EXPECT_FALSE(pause.PressSeen());
    pause.FocusChanged(true);
    EXPECT_TRUE(pause.PressSeen());
    EXPECT_FALSE(pause.PressSeen());
}

} // namespace
