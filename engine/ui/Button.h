#pragma once
// Button: raises its click listeners when a press and release both land on it while it is
// interactable (its own flag and every canvas group above). Listeners added in content stay for
// the button's life; those added at run time can be removed one by one or all together, and
// RemoveAllListeners leaves the authored ones in place. Authored listeners run first.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ClickEvent {
public:
    template <class T> void AddListener(T* obj, void (T::*fn)()) { _runtime.Add(obj, fn); }
    template <class T> void RemoveListener(T* obj, void (T::*fn)()) { _runtime.Remove(obj, fn); }
    template <class F> EventToken AddListener(F&& f, const Object* owner = nullptr) {
        return _runtime.Subscribe(std::forward<F>(f), owner);
    }
    void RemoveListener(EventToken token) { _runtime.Unsubscribe(token); }
    void RemoveAllListeners() { _runtime.Clear(); }
    // Authored (persistent) listeners survive RemoveAllListeners.
    template <class F> void AddPersistentListener(F&& f) { _persistent.Subscribe(std::forward<F>(f)); }

    void Invoke() {
        _persistent.Raise();
        _runtime.Raise();
    }
    size_t RuntimeListenerCount() const { return _runtime.HandlerCount(); }

private:
    Event<> _persistent;
    Event<> _runtime;
};

// Anything that takes pointer presses: the event system sends the press to the nearest one at
// or above the top-most hit target.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool IsInteractableNow() const = 0;
    virtual void OnPointerDown(const Vector2& screen) { (void)screen; }
    virtual void OnPointerDrag(const Vector2& screen) { (void)screen; }
    virtual void OnPointerUp(const Vector2& screen, bool overPressed) { (void)screen, (void)overPressed; }
};

class Button : public Component, public IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<Button>& t);
    bool Interactable = true;
    ClickEvent OnClick;

    bool IsInteractableNow() const override;
    void OnPointerUp(const Vector2& screen, bool overPressed) override;
    bool IsPressed() const { return _pressed; }
    void OnPointerDown(const Vector2&) override { _pressed = true; }

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

class Slider : public Component, public IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<Slider>& t);
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool Interactable = true;
    // The image whose fill shows the value (optional).
    Ref<Image> Fill;
    Event<float> ValueChanged;

    float Value() const { return _value; }
    // Clamped to [MinValue, MaxValue]; raises ValueChanged when it changes.
    void SetValue(float value);
    float NormalizedValue() const;

    bool IsInteractableNow() const override;
    void OnPointerDown(const Vector2& screen) override { OnPointerDrag(screen); }
    void OnPointerDrag(const Vector2& screen) override;

private:
    float _value = 0.0f;
};

} // namespace engine
