#pragma once
// Setting<T>: an optional tunable in serialized configuration: whether it is used, and its value.
// In content it is an object of its two fields, either of which may be left out to keep its
// default (off, and a value-initialised T):
//
//   "_jumpSettings": {"_enabled": true, "_value": 2.5}
//
// FloatSetting is the Setting<float> that components and assets declare as a field.
#include "engine/content/TypeBuilder.h"

namespace game {

template <class T> class Setting {
public:
    Setting() = default;
    Setting(bool enabled, T value) : _enabled(enabled), _value(value) {}
    bool IsEnabled() const { return _enabled; }
    const T& Value() const { return _value; }

    static void Reflect(engine::TypeBuilder<Setting>& t) {
        t.Field("_enabled", &Setting::_enabled).Field("_value", &Setting::_value);
    }

protected:
    bool _enabled = false;
    T _value{};
};

class FloatSetting : public Setting<float> {
public:
    FloatSetting() = default;
    FloatSetting(bool enabled, float value) : Setting<float>(enabled, value) {}

    static void Reflect(engine::TypeBuilder<FloatSetting>& t) { t.Base<Setting<float>>(); }
};

} // namespace game
