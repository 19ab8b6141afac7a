#pragma once
// The container's dispatch contracts. An object bound under one of them is created when the
// container starts and is called in binding order, whether or not it is active:
//   ITickable       Tick() each frame, after the components' update hooks (FramePhase::Tick)
//   IFixedTickable  FixedTick() each fixed step, after the components' fixed hooks
//   IInitializable  Initialize() once the scene has woken, before its first start hooks
//   IDisposable     Dispose() at teardown, while every scene object is still alive
namespace engine::di {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine::di
