#include "engine/prefs/Prefs.h"

namespace engine {
namespace {
std::unique_ptr<PrefsStore>& Slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
} // namespace

void Prefs::Open(const std::string& dataDir) {
    OpenFile(dataDir + "/" + FileName);
}

void Prefs::OpenFile(const std::string& path) {
    Slot().reset(); // the old connection closes before the file may be opened again
    Slot() = std::make_unique<PrefsStore>(path);
}

void Prefs::Close() {
    Slot().reset();
}

PrefsStore& Prefs::Current() {
    auto& store = Slot();
    if (!store) store = std::make_unique<PrefsStore>(":memory:");
    return *store;
}

} // namespace engine
