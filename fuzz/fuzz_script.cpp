// Any bytes as an input script: the parser answers with commands or one "FILE:LINE: reason";
// a crash, a hang or an exception is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto commands =
        engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!commands && error.rfind("fuzz.txt:", 0) != 0) __builtin_trap(); // a failure always names its line
    return 0;
}
