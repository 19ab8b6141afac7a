/*
 * Formats each event into a finished line at the moment it is reported and holds the lines in
 * memory until Flush joins them into one append to the analytics log.
 */
#include "engine/platform/EventReportClient.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/platform/AnalyticsLog.h"

namespace engine::platform {

EventReportClient& EventReportClient::Instance() {
    static EventReportClient client;
    return client;
}

void EventReportClient::Report(const std::string& name, const AnalyticsParams& params) {
    try {
        _buffer.push_back(AnalyticsLog::FormatLine("events", name, params, Time::GameTime()));
        Log::Debug("analytics: event '{0}' buffered", name);
    } catch (const std::exception& e) {
        Log::Error("analytics: event '{0}' dropped: {1}", name, e.what());
    }
}

void EventReportClient::Flush() {
    if (_buffer.empty()) return;
    std::string lines;
    for (const std::string& line : _buffer)
        lines += line + '\n';
    // Emptied before the append, so lines whose write fails are not sent again by the next Flush.
    _buffer.clear();
    AnalyticsLog::Instance().Append(lines);
}

} // namespace engine::platform
