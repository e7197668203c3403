#pragma once

namespace game
{

/// The game's version, as --version prints it and the services report it. Defined in a source generated
/// at configure time, so a version bump rebuilds that file alone.
extern const char* const SoftlandVersion;

} // namespace game
