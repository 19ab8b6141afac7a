#pragma once
// Setting<T>: an optional tunable in serialized configuration: whether it is used, and its value.
namespace game {

template <class T> class Setting {
public:
    Setting() = default;
    Setting(bool enabled, T value) : _enabled(enabled), _value(value) {}
    bool IsEnabled() const { return _enabled; }
    const T& Value() const { return _value; }

protected:
    bool _enabled = false;
    T _value{};
};

class FloatSetting : public Setting<float> {
public:
    FloatSetting() = default;
    FloatSetting(bool enabled, float value) : Setting<float>(enabled, value) {}
};

} // namespace game
