#pragma once
// PrefsTransaction: writes to one preference store that land together or not at all, for records
// that must agree with each other (the tokens a purchase spent and the level it bought).
//
//   engine::PrefsTransaction purchase;   // on the current store
//   ...SetString("Commander", ...); ...SetString("TankUpgrades", ...);
//   purchase.Commit();                   // both durable now, with one sync
//
// Rules:
// - From its construction every set, delete and KeepAside on the store joins it; nothing of it is
//   durable, nor seen by another connection, before Commit. A process killed before Commit leaves
//   the store as it was before the transaction began.
// - Destroyed without Commit (an exception between two writes, an early return), it rolls back:
//   the store reads again as before it began.
// - Transactions nest: an inner one's Commit hands its writes to the outer one, which alone makes
//   them durable; an inner rollback undoes the inner writes only. They end in reverse order of
//   their beginning, as scopes do.
// - A failure (the store cannot begin, or cannot commit: a full disk) is logged with the store's
//   path and reported by Commit's false; a failed commit rolls back, so the store never holds a
//   part of the transaction.
// The store must outlive the transaction. Main thread only.
#include "engine/prefs/Prefs.h"

namespace engine {

class PrefsTransaction {
public:
    // Begins on the current store (Prefs::Current()).
    PrefsTransaction();
    explicit PrefsTransaction(PrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Whether it began: when not (logged), the writes meant for it commit one by one as they come.
    bool IsOpen() const { return _depth > 0 && !_ended; }
    // Ends the transaction keeping its writes; whether they were kept (false when it could not
    // begin or commit, both logged). A second call is a programming error.
    [[nodiscard]] bool Commit();

private:
    PrefsStore& _store;
    int _depth; // the store's depth with this transaction open; 0 when it could not begin
    bool _ended = false;
};

} // namespace engine
