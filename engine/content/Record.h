#pragma once
// Records: plain structs persisted as compact JSON by field name. A record lists its fields with
// a static Reflect next to its definition (see TypeBuilder.h); nested records are fields too:
//
//   struct CommanderUpgrade {
//       int ArmorLevel = 0, AttackLevel = 0, SpeedLevel = 0;
//       static void Reflect(engine::TypeBuilder<CommanderUpgrade>& t) {
//           t.Field("ArmorLevel", &CommanderUpgrade::ArmorLevel)
//            .Field("AttackLevel", &CommanderUpgrade::AttackLevel)
//            .Field("SpeedLevel", &CommanderUpgrade::SpeedLevel);
//       }
//   };
//
// RecordToJson writes the fields in declaration order without whitespace:
//   {"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}
// RecordFromJson reads members by name into a default-constructed record: missing members keep
// their defaults, unknown members are ignored, and a wrong value type or broken text gives an
// error result (never an exception, never a half-read record).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Errors.h"

namespace engine {

template <class R> class [[nodiscard]] RecordResult {
public:
    static RecordResult Success(R value) {
        RecordResult r;
        r._value = std::move(value);
        return r;
    }
    static RecordResult Failure(std::string error) {
        RecordResult r;
        r._error = std::move(error);
        return r;
    }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The record; InvalidOperationError when the read failed.
    const R& Value() const {
        if (!_value) throw InvalidOperationError("RecordResult: no value (" + _error + ")");
        return *_value;
    }
    R ValueOr(R fallback) const { return _value ? *_value : std::move(fallback); }
    // One line naming the record type, the JSON path and the reason; empty on success.
    const std::string& Error() const { return _error; }

private:
    std::optional<R> _value;
    std::string _error;
};

namespace content_detail {
std::string WriteRecordText(const void* record, const TypeFields& fields);
// Empty on success, else the error line.
std::string ReadRecordText(void* record, const TypeFields& fields, std::string_view text);
} // namespace content_detail

template <class R> std::string RecordToJson(const R& record) {
    return content_detail::WriteRecordText(&record, FieldsOf<R>());
}

template <class R> RecordResult<R> RecordFromJson(std::string_view text) {
    R record{};
    std::string error = content_detail::ReadRecordText(&record, FieldsOf<R>(), text);
    if (!error.empty()) return RecordResult<R>::Failure(std::move(error));
    return RecordResult<R>::Success(std::move(record));
}

} // namespace engine
