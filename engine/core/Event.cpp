/*
 * Remembers reported type names for the life of the process, so a handler skipped on every raise
 * warns once; with NDEBUG it does nothing.
 */
#include "engine/core/Event.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine::detail {

void ReportLapsedHandler([[maybe_unused]] const std::type_info& subscriberType) {
#ifndef NDEBUG
    static std::set<std::string> reported;
    std::string name = DemangledName(subscriberType);
    if (reported.insert(name).second)
        Log::Warning("event handler of a destroyed {0} was skipped; remove it in OnDisable or OnDestroy", name);
#endif
}

} // namespace engine::detail
