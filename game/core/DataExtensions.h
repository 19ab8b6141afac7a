#pragma once
// The conversion between records and their stored JSON text.
#include <string>
#include <string_view>

#include "engine/content/Record.h"

namespace ZorvikGames::Save {

class DataExtensions {
public:
    template <class T> static std::string ToJson(const T& object) { return engine::RecordToJson(object); }
    // A broken text or a wrong value type gives an error result, never a half-read record.
    template <class T> static engine::RecordResult<T> ToDeserialized(std::string_view json) {
        return engine::RecordFromJson<T>(json);
    }
};

} // namespace ZorvikGames::Save
