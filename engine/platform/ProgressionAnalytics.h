#pragma once
// ProgressionAnalytics: the stand-in game-analytics client: progression and resource events,
// each written at once to the analytics log as a {"client":"progression",...} line.
//
// Lines: a progression event is named after the progression with {"status":"start"|"complete"};
// a resource event is named "resource" with flow, currency, amount, item_type and item_id.
// Initialize may be called any number of times (the first one counts). An event before it is
// still written, with one warning. Nothing here throws into the game.
#include <string>

#include "engine/platform/AnalyticsValue.h"

namespace engine::platform {

enum class ProgressionStatus { Start, Complete };
enum class ResourceFlow { Source, Sink };

class ProgressionAnalytics {
public:
    static ProgressionAnalytics& Instance();

    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void ProgressionEvent(ProgressionStatus status, const std::string& progression);
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId);

    // Back to not initialised (tests, and the platform's reset).
    void Reset();

private:
    void Write(const std::string& name, const AnalyticsParams& params);

    bool _initialized = false;
    bool _warnedUninitialized = false;
};

} // namespace engine::platform
