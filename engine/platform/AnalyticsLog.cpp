/*
 * Formats analytics events as single-line JSON and appends them to one file. FormatLine only
 * builds text and touches no member, while Append does the writing with the path and failure flag
 * that SetPath sets. The caller joins the two by adding a newline to each formatted line, which
 * Append then counts.
 */
#include "engine/platform/AnalyticsLog.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

using Json = nlohmann::ordered_json;

// A float written as the shortest text that reads back as the same float ("0.1", not the
// double expansion of 0.1f).
Json FloatJson(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    char buf[32];
    // to_chars writes no terminator, but strtod needs one; the shortest form of a float leaves
    // room for it in 32 bytes.
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return FloatJson(v);
            } else {
                return v;
            }
        },
        value.Value());
}

} // namespace

AnalyticsLog& AnalyticsLog::Instance() {
    static AnalyticsLog log;
    return log;
}

void AnalyticsLog::SetPath(std::string path) {
    _path = std::move(path);
    // A new path gets its own error report; the count of written lines carries on.
    _reportedFailure = false;
}

std::string AnalyticsLog::FormatLine(const std::string& client, const std::string& name,
                                     const AnalyticsParams& params, double gameSeconds) {
    Json line;
    line["client"] = client;
    line["name"] = name;
    // Starts as an object so that an event without parameters gives {} and not null.
    Json p = Json::object();
    for (const auto& [key, value] : params)
        p[key] = ValueJson(value);
    line["params"] = std::move(p);
    // For example, 1.23456 becomes 1234.56, rounds to 1235 and is written as 1.235.
    line["t"] = std::round(gameSeconds * 1000.0) / 1000.0;
    // Replace, not throw, on invalid UTF-8: analytics must never stop the game.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AnalyticsLog::Append(const std::string& lines) {
    if (_path.empty() || lines.empty()) return false;
    std::FILE* file = std::fopen(_path.c_str(), "ab");
    bool ok = file && std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // Buffered data may reach the file only at close, so a failed close counts as a failed write.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        if (!_reportedFailure) {
            Log::Error("analytics: cannot write '{0}' ({1}); analytics lines are dropped", _path,
                       std::strerror(errno));
            _reportedFailure = true;
        }
        return false;
    }
    for (char c : lines)
        _linesWritten += c == '\n';
    return true;
}

} // namespace engine::platform
