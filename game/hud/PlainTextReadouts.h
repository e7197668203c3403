#pragma once

#include "game/hud/BaseTextController.h"

namespace game
{

/// The attempt's points. A jump of a landing's size counts up into the total over about half a second of
/// real time, so the award is seen arriving; smaller changes show at once.
class TotalPointsTextController : public engine::ComponentOf<TotalPointsTextController, BaseTextController>
{
public:
    /// The smallest jump that counts up instead of showing at once.
    static constexpr int CountedJump = 1000;
    /// The value shown after a frame of real seconds, counting from the shown value toward the points.
    static int CountToward(int shown, int points, float realSeconds);

protected:
    void OnFrame() override;
    void ComposeValue(std::string& shown) const override;

private:
    int m_Counted = 0;
};

/// The current level's stored best score.
class HighScoreController : public engine::ComponentOf<HighScoreController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The level number shown to players, from 1.
class LevelTextController : public engine::ComponentOf<LevelTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The current level's gravity as its settings word it.
class GravityInfoTextController : public engine::ComponentOf<GravityInfoTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The current level's mission name.
class MissionInfoTextController : public engine::ComponentOf<MissionInfoTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The current level's mission year.
class MissionYearTextController : public engine::ComponentOf<MissionYearTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The current level's mission and gravity on one line, for the chip that stands for the mission's panel
/// in flight.
class MissionChipTextController : public engine::ComponentOf<MissionChipTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// The current level's kind of mission ("Manned", "Unmanned", "Flyby"), left to a translator on the text.
class MissionMannedTextController
    : public engine::ComponentOf<MissionMannedTextController, BaseTextController>
{
protected:
    void ComposeValue(std::string& shown) const override;
};

/// How far down a retry would start, as a percentage moved by the object's own offset and kept in
/// [0, 100].
class ProgressPercentageTextController
    : public engine::ComponentOf<ProgressPercentageTextController, BaseTextController>
{
public:
    int ValueOffset = 0;

    /// The whole percentage shown for a restart percentage and an offset.
    static int ShownPercentage(int percentage, int offset);

protected:
    void ComposeValue(std::string& shown) const override;
};

} // namespace game
