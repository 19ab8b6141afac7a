#pragma once
// InputService: the abstract scene component behind IInputService. Subclasses own the flag's
// changes; it is false until the first Enable.
#include "engine/scene/Component.h"
#include "game/core/IInputService.h"

namespace game {

class InputService : public engine::Component, public IInputService {
public:
    bool IsEnable() const override { return _isEnable; }

protected:
    bool _isEnable = false;
};

} // namespace game
