/*
 * Reads and writes skin ownership and the equipped pair in the prefs store. ReadEquipped hands
 * back a usable pair as it is; a broken one is described, kept aside, overwritten with zeros and
 * logged, in that order, because each step needs what the next would destroy or report.
 */
#include "game/economy/SkinKeys.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace game::SkinKeys {

namespace {

// `"key" = value (type)` for the log, or `"key" absent`.
std::string Described(const std::string& key) {
    const std::string type = engine::Prefs::TypeOf(key);
    if (type.empty()) return "\"" + key + "\" absent";
    if (type == "int") return engine::Format("\"{0}\" = {1}", key, engine::Prefs::GetInt(key));
    return engine::Format("\"{0}\" = \"{1}\" (a string)", key, engine::Prefs::GetString(key));
}

// The kept names of the keys that were stored, for the log.
std::string KeptNote(const std::string& rarityKept, const std::string& indexKept) {
    std::string kept;
    // Names "a" and "b" give the note: kept under "a", "b"; an empty name is skipped, and two
    // empty ones give no note.
    for (const std::string* name : {&rarityKept, &indexKept})
        if (!name->empty()) kept += (kept.empty() ? "\"" : ", \"") + *name + "\"";
    return kept.empty() ? std::string() : "; kept under " + kept;
}

} // namespace

bool IsOwned(int rarity, int index) {
    // An absent key reads as 0, and a stored 2 does not count as owned either.
    return engine::Prefs::GetInt(Owned(rarity, index), 0) == 1;
}

void SetOwned(int rarity, int index) {
    engine::Prefs::SetInt(Owned(rarity, index), 1);
}

SkinId ReadEquipped(const std::function<bool(SkinId)>& canWear) {
    const std::string rarityType = engine::Prefs::TypeOf(EquippedRarity);
    const std::string indexType = engine::Prefs::TypeOf(EquippedIndex);
    // A player who has never equipped a skin ends here, with no error logged.
    if (rarityType.empty() && indexType.empty()) return {};
    if (rarityType == "int" && indexType == "int") {
        const SkinId stored{engine::Prefs::GetInt(EquippedRarity), engine::Prefs::GetInt(EquippedIndex)};
        // canWear is asked only about a pair of real integers.
        if (canWear(stored)) return stored;
    }
    // Built before the repair, while the keys still hold the values the log has to show.
    const std::string described = Described(EquippedRarity) + ", " + Described(EquippedIndex);
    // The two keys are one record: kept aside and replaced together, or not at all.
    engine::PrefsTransaction repair;
    const std::string rarityKept = engine::Prefs::KeepAside(EquippedRarity);
    const std::string indexKept = engine::Prefs::KeepAside(EquippedIndex);
    engine::Prefs::SetInt(EquippedRarity, 0);
    engine::Prefs::SetInt(EquippedIndex, 0);
    (void)repair.Commit();
    engine::Log::Error("saved skin: {0} names no skin the commander can wear{1}; wearing common 0",
                       described, KeptNote(rarityKept, indexKept));
    return {};
}

} // namespace game::SkinKeys
