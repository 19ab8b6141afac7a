/*
 * Ties one level of a store's transaction stack to a scope: the depth noted at construction marks
 * that level, and Commit checks the store is back at it before ending it, while the destructor
 * undoes a level never committed.
 */
#include "engine/prefs/PrefsTransaction.h"

#include "engine/core/Errors.h"

namespace engine {

PrefsTransaction::PrefsTransaction() : PrefsTransaction(Prefs::Current()) {
}

PrefsTransaction::PrefsTransaction(PrefsStore& store)
    : _store(store), _depth(store.BeginTransaction() ? store.TransactionDepth() : 0) {
}

PrefsTransaction::~PrefsTransaction() {
    if (!_ended && _depth > 0) _store.RollbackTransaction();
}

bool PrefsTransaction::Commit() {
    if (_ended) throw InvalidOperationError("PrefsTransaction: Commit called twice; make a new transaction");
    if (_depth > 0 && _store.TransactionDepth() != _depth)
        throw InvalidOperationError(
            "PrefsTransaction: an inner transaction is still open; end it (Commit or scope end) first");
    // Set before the commit is tried, so a commit that fails is not rolled back again by the
    // destructor.
    _ended = true;
    return _depth > 0 && _store.CommitTransaction();
}

} // namespace engine
