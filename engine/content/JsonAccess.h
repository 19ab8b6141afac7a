#pragma once
// Internal to engine/content's .cpp files: the JSON library behind JsonIn / JsonOut.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldCodec.h"

namespace engine::content_detail {

// ordered_json keeps members in file order, so records write fields in declaration order.
using Json = nlohmann::ordered_json;

inline const Json& J(JsonIn in) { return *static_cast<const Json*>(in.Node()); }
inline Json& J(JsonOut out) { return *static_cast<Json*>(out.Node()); }
inline JsonIn In(const Json& j) { return JsonIn(&j); }
inline JsonOut Out(Json& j) { return JsonOut(&j); }

// "a string", "a number", "an object", ... for "expected X, got Y" messages.
std::string KindName(const Json& j);

// ' (did you mean "Damage"?)' when one of `known` is a near miss of `name`, else empty.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& known);
// The field names of `fields`, for DidYouMean.
std::vector<std::string> FieldNames(const TypeFields& fields);

// Reads the members of `value` (an object) into `object`'s fields, skipping the member `skip`.
void ReadMembers(void* object, const TypeFields& fields, const Json& value, ReadContext& ctx, std::string_view skip = {});

} // namespace engine::content_detail
