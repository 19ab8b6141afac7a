/*
 * Writes a record as JSON text and reads it back, reporting malformed input as a returned message
 * instead of an exception.
 */
#include "engine/content/Record.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonParse.h"
#include "engine/content/ReadContext.h"

namespace engine::content_detail {

std::string WriteRecordText(const void* record, const TypeFields& fields) {
    Json j;
    WriteFields(record, fields, Out(j));
    return j.dump();
}

std::string ReadRecordText(void* record, const TypeFields& fields, std::string_view text) {
    ReadContext ctx(fields.TypeName, false);
    try {
        Json j = ParseJsonText(text, fields.TypeName);
        ReadFields(record, fields, In(j), ctx);
    } catch (const ContentError& e) {
        // The record may be partly filled by now, so the caller must discard it.
        return e.what();
    }
    return {};
}

} // namespace engine::content_detail
