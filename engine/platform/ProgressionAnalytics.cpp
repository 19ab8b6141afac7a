/*
 * Turns progression and resource calls into named parameter lists and passes them to Write, which
 * formats each one and appends it to the analytics log straight away. Being initialised is not a
 * condition for writing; it only decides whether Write warns.
 */
#include "engine/platform/ProgressionAnalytics.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/platform/AnalyticsLog.h"

namespace engine::platform {

ProgressionAnalytics& ProgressionAnalytics::Instance() {
    static ProgressionAnalytics client;
    return client;
}

void ProgressionAnalytics::Initialize() {
    if (_initialized) {
        Log::Debug("analytics: progression client already initialised");
        return;
    }
    _initialized = true;
    Log::Debug("analytics: progression client initialised");
}

void ProgressionAnalytics::Reset() {
    _initialized = false;
    // Cleared together with the other flag, so a new run that forgets to initialise is warned
    // again.
    _warnedUninitialized = false;
}

void ProgressionAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // Any status other than Start is written as "complete".
    Write(progression, {{"status", status == ProgressionStatus::Start ? "start" : "complete"}});
}

void ProgressionAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    Write("resource", {{"flow", flow == ResourceFlow::Source ? "source" : "sink"},
                       {"currency", currency},
                       {"amount", amount},
                       {"item_type", itemType},
                       {"item_id", itemId}});
}

void ProgressionAnalytics::Write(const std::string& name, const AnalyticsParams& params) {
    // The second flag limits the warning to one between resets; the event itself carries on to the
    // log either way.
    if (!_initialized && !_warnedUninitialized) {
        Log::Warning("analytics: progression event '{0}' before the client was initialised", name);
        _warnedUninitialized = true;
    }
    // Formatting and appending are both inside the try, so a standard exception from either costs
    // this one event and does not reach the caller.
    try {
        AnalyticsLog::Instance().Append(
            AnalyticsLog::FormatLine("progression", name, params, Time::GameTime()) + '\n');
    } catch (const std::exception& e) {
        Log::Error("analytics: progression event '{0}' dropped: {1}", name, e.what());
    }
}

} // namespace engine::platform
