#pragma once
// ResolutionError: a dependency the container cannot supply. The message names the missing type,
// who asked for it (a constructor or a component's Construct, with the parameter) and what was
// being built at the time.
#include <stdexcept>
#include <string>

namespace engine::di {

class ResolutionError : public std::runtime_error {
public:
    ResolutionError(const std::string& message, std::string missingType, std::string requester)
        : std::runtime_error(message), _missing(std::move(missingType)), _requester(std::move(requester)) {}
    const std::string& MissingType() const { return _missing; }
    const std::string& Requester() const { return _requester; }

private:
    std::string _missing;
    std::string _requester;
};

} // namespace engine::di
