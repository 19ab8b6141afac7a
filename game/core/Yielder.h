#pragma once
// Yielder: the shared wait objects of the game's routines. One WaitForSeconds per exact duration
// (the float value itself is the key), made on first request and kept for the whole run; one
// fixed-step wait shared by every routine that waits between physics steps.
#include <unordered_map>

#include "engine/loop/Wait.h"

namespace game {

class Yielder {
public:
    static const engine::WaitForSeconds& WaitForSeconds(float seconds);
    static const engine::WaitForFixedStep& FixedUpdate();
    // Distinct durations cached so far.
    static size_t CachedCount();
};

} // namespace game
