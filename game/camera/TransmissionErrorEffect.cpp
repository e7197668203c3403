#include "game/camera/TransmissionErrorEffect.h"

namespace game
{

// A disabled effect never gets OnDisable, so the material is cleared at creation too.
void TransmissionErrorEffect::OnCreate()
{
    Apply(0.0f);
}

void TransmissionErrorEffect::OnEnable()
{
    Apply(Strength);
}

void TransmissionErrorEffect::OnDisable()
{
    Apply(0.0f);
}

void TransmissionErrorEffect::Apply(float interference)
{
    if (!Mat)
        return;
    Mat->SetFloat(InterferenceName, interference);
    Mat->SetKeyword(KeywordName, interference > 0.0f);
}

} // namespace game
