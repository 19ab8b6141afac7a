#include "engine/content/Record.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonAccess.h"
#include "engine/content/ReadContext.h"

namespace engine::content_detail {

std::string WriteRecordText(const void* record, const TypeFields& fields) {
    Json j;
    WriteFields(record, fields, Out(j));
    return j.dump();
}

std::string ReadRecordText(void* record, const TypeFields& fields, std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fields.TypeName + ": invalid JSON text";
    ReadContext ctx(fields.TypeName, false);
    try {
        ReadFields(record, fields, In(j), ctx);
    } catch (const ContentError& e) {
        return e.what();
    }
    return {};
}

} // namespace engine::content_detail
