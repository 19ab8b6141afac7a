#pragma once
// Signal: a one-shot "it has ended" flag that others can wait on. Tweens fire theirs when they
// complete or are killed, so a task awaiting a tween never hangs. Held by shared_ptr: a waiter
// keeps the signal alive even after whatever fired it is gone.
//
// Fire() is idempotent; callbacks added after firing run at once.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Signal {
public:
    bool Fired() const { return _fired; }
    void Fire() {
        if (_fired) return;
        _fired = true;
        auto callbacks = std::move(_callbacks);
        _callbacks.clear();
        for (auto& cb : callbacks) cb();
    }
    void OnFired(std::function<void()> callback) {
        if (_fired) callback();
        else _callbacks.push_back(std::move(callback));
    }

private:
    bool _fired = false;
    std::vector<std::function<void()>> _callbacks;
};

using SignalPtr = std::shared_ptr<Signal>;
inline SignalPtr MakeSignal() { return std::make_shared<Signal>(); }

} // namespace engine
