/*
 * Holds the values of the link and nickname constants that the header only declares, so changing
 * one recompiles this file alone.
 */
#include "game/core/Constants.h"

namespace game::Constants {

const std::string Links::PrivacyPolicy = "https://ironescort.example.org/privacy";
const std::string Links::StorePage = "https://ironescort.example.org/store";

// Alphabetical, with no name twice. Like the links, the list is built during static
// initialisation, so static initialisers in other source files must not read it: the order between
// files is not fixed.
const std::vector<std::string> Bot::Nicknames = {
    "Anvil",   "Badger",  "Bastion", "Bolt",    "Boulder", "Bramble", "Brick",   "Buckler", "Cinder",  "Clank",
    "Cobalt",  "Copper",  "Crag",    "Dagger",  "Dozer",   "Drifter", "Dusk",    "Echo",    "Ember",   "Falcon",
    "Flint",   "Forge",   "Fox",     "Gale",    "Granite", "Gravel",  "Grit",    "Hammer",  "Harrow",  "Hawk",
    "Husk",    "Iron",    "Jackal",  "Jolt",    "Kestrel", "Knuckle", "Lance",   "Ledger",  "Lynx",    "Mallet",
    "Marsh",   "Mortar",  "Nomad",   "Onyx",    "Otter",   "Pike",    "Piston",  "Quarry",  "Rampart", "Raven",
    "Rivet",   "Rook",    "Rust",    "Sable",   "Scout",   "Shale",   "Sparrow", "Spike",   "Tango",   "Thistle",
    "Torque",  "Trench",  "Valve",   "Vandal",  "Wedge",   "Zephyr"};

} // namespace game::Constants
