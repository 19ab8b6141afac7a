#pragma once
// Error types for invalid calls. Their what() is exactly the fixed message they were made with,
// because the game's own messages ("State not registered", ...) are part of its behaviour.
#include <stdexcept>
#include <string>

namespace engine {

// A call made in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// An argument outside what the callee accepts.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

// A required argument that was none. ParamName() is the argument's name.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// A reference that was expected to name something and names nothing.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& message = "Object reference not set to an instance of an object")
        : std::runtime_error(message) {}
};

} // namespace engine
