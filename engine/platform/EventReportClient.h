#pragma once
// EventReportClient: the stand-in event-report analytics client. Report buffers an event (its
// time is taken when reported); Flush writes the buffer to the analytics log as
// {"client":"events",...} lines, in report order. The platform flushes at quit. Nothing here
// throws into the game; a failed write drops the buffer after one logged error.
#include <string>
#include <vector>

#include "engine/platform/AnalyticsValue.h"

namespace engine::platform {

class EventReportClient {
public:
    static EventReportClient& Instance();

    void Report(const std::string& name, const AnalyticsParams& params = {});
    void Flush();

    size_t BufferedCount() const { return _buffer.size(); }
    // Drops the buffer unwritten (tests, and the platform's reset).
    void Clear() { _buffer.clear(); }

private:
    std::vector<std::string> _buffer; // formatted lines
};

} // namespace engine::platform
