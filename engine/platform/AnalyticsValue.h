#pragma once
// AnalyticsValue: one parameter value of an analytics event: text, int, bool or float.
// Its own constructors (rather than a bare variant) so that a string literal is text, never a
// bool.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::platform {

class AnalyticsValue {
public:
    using Storage = std::variant<std::string, int, bool, float>;

    AnalyticsValue(std::string text) : _value(std::move(text)) {}
    AnalyticsValue(const char* text) : _value(std::string(text)) {}
    AnalyticsValue(int number) : _value(number) {}
    AnalyticsValue(bool flag) : _value(flag) {}
    AnalyticsValue(float number) : _value(number) {}

    const Storage& Value() const { return _value; }
    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

private:
    Storage _value;
};

// Parameters in the order they were added; the written JSON keeps that order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

} // namespace engine::platform
