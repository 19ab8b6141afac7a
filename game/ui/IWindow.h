/*
 * Declares the interfaces for opening and hiding screens without knowing their classes. The
 * windows inherit IWindow virtually, so a class that combines several of them has one IWindow base
 * and needs one Open and one Hide.
 */
#pragma once
#include "engine/core/Event.h"

namespace game {

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void Open() = 0;
    virtual void Hide() = 0;
};

class IHidable {
public:
    virtual ~IHidable() = default;
    virtual void Hide() = 0;
};

class IStartWindow : public virtual IWindow {
public:
    virtual engine::Event<>& StartGameButtonClicked() = 0;
};

class IPlayWindow : public virtual IWindow {};
class IUpgradeWindow : public virtual IWindow {};
class ITutorialWindow : public virtual IWindow {};

class IDefeatWindow : public virtual IWindow {
public:
    virtual engine::Event<>& RestartButtonClicked() = 0;
};

} // namespace game
