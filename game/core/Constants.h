#pragma once
#include <string>
#include <vector>

namespace game::Constants {

namespace Scenes {
inline const std::string Main = "Main";
}

namespace Links {
// The privacy-policy page opened by the settings screen and the consent pop-up.
extern const std::string PrivacyPolicy;
// The game's store page, opened when the player agrees to rate it.
extern const std::string StorePage;
} // namespace Links

namespace Math {
inline constexpr float Epsilon = 0.0001f;
inline constexpr int Health = 120;
} // namespace Math

namespace Bot {
extern const std::vector<std::string> Nicknames;
}

} // namespace game::Constants
