/*
 * Turns a profile name or a JSON file into an AdProfile, or into a one-line error. LoadAdProfile
 * tries the four built-in names, then treats path-like text as a file and hands its contents to
 * ParseAdProfile, which looks up each key in a table of field readers. An empty string means
 * success at each of these levels. When LoadAdProfile reports an error, the profile beside it is
 * the fill one.
 */
#include "engine/platform/AdProfile.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Format.h"

namespace engine::platform {

// The member initialisers of AdProfile are the fill profile, so changing one there also shifts the
// other named profiles and each JSON file that leaves the field out.
AdProfile AdProfile::Fill() {
    return AdProfile{};
}

AdProfile AdProfile::NoFill() {
    AdProfile p;
    p.Name = "nofill";
    p.FillRate = 0.0f;
    return p;
}

AdProfile AdProfile::Flaky() {
    AdProfile p;
    p.Name = "flaky";
    p.FillRate = 0.5f;
    p.LoadLatency = 2.0f;
    p.DisplayFailureRate = 0.2f;
    p.ThrowOnShowRate = 0.05f;
    p.EarlyCloseRate = 0.2f;
    p.ClickRate = 0.2f;
    return p;
}

AdProfile AdProfile::Offline() {
    AdProfile p;
    p.Name = "offline";
    p.FillRate = 0.0f;
    p.Reachable = false;
    return p;
}

namespace {

using Json = nlohmann::json;

// Each field reads its value into the profile or returns what is wrong with it.
using FieldReader = std::function<std::string(const Json&, AdProfile&)>;

// The member pointer is captured by value, so one reader body serves each rate field and the
// returned function can outlive this call.
FieldReader Rate(float AdProfile::*field) {
    return [field](const Json& v, AdProfile& p) -> std::string {
        if (!v.is_number()) return "must be a number between 0 and 1";
        double d = v.get<double>();
        // The range is tested on the double, before narrowing: 1.00000001 is refused here, though
        // as a float it would round to 1. The negated form makes a NaN fail too.
        if (!(d >= 0.0 && d <= 1.0)) return "must be a number between 0 and 1";
        p.*field = float(d);
        return {};
    };
}

FieldReader Seconds(float AdProfile::*field) {
    return [field](const Json& v, AdProfile& p) -> std::string {
        if (!v.is_number()) return "must be a number of seconds between 0 and 3600";
        double d = v.get<double>();
        if (!(d >= 0.0 && d <= 3600.0)) return "must be a number of seconds between 0 and 3600";
        p.*field = float(d);
        return {};
    };
}

const std::map<std::string, FieldReader>& Fields() {
    // Built once, on first use. The profile's Name has no entry, so a file cannot set it.
    static const std::map<std::string, FieldReader> fields = {
        {"fillRate", Rate(&AdProfile::FillRate)},
        {"loadLatency", Seconds(&AdProfile::LoadLatency)},
        {"displayFailureRate", Rate(&AdProfile::DisplayFailureRate)},
        {"throwOnShowRate", Rate(&AdProfile::ThrowOnShowRate)},
        {"adLength", Seconds(&AdProfile::AdLength)},
        {"earlyCloseRate", Rate(&AdProfile::EarlyCloseRate)},
        {"clickRate", Rate(&AdProfile::ClickRate)},
        {"reachable",
         [](const Json& v, AdProfile& p) -> std::string {
             if (!v.is_boolean()) return "must be true or false";
             p.Reachable = v.get<bool>();
             return {};
         }},
    };
    return fields;
}

std::string FieldList() {
    std::string list;
    for (auto& [name, reader] : Fields())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

bool IsFilePath(const std::string& s) {
    // The size test asks for something before the extension: "a.json" (6 characters) is a path, a
    // bare ".json" (5) is not.
    return s.find('/') != std::string::npos || (s.size() > 5 && s.ends_with(".json"));
}

} // namespace

AdProfileResult ParseAdProfile(const std::string& jsonText, const std::string& source) {
    AdProfileResult result;
    result.Profile.Name = source;
    // Returns a copy of the result so far, so fields read before the error stay changed in its
    // Profile.
    auto fail = [&](const std::string& what) {
        result.Error = "ads profile '" + Excerpt(source, 120) + "': " + what;
        return result;
    };
    Json root;
    try {
        // The parse_error handler must come before the one for Json::exception, its base class, or
        // the byte position would be lost.
        root = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        return fail("not valid JSON at byte " + std::to_string(e.byte));
    } catch (const Json::exception& e) {
        // A number past the double range, for one: the library's message, without its tag.
        const std::string what = e.what();
        const size_t tag = what.find("] ");
        return fail("not valid JSON: " + Excerpt(tag == std::string::npos ? what : what.substr(tag + 2), 80));
    }
    if (!root.is_object()) return fail("must be a JSON object with the fields " + FieldList());
    // Keys arrive in sorted order, so with several bad fields the alphabetically first is
    // reported. An empty object leaves the defaults in place.
    for (auto& [key, value] : root.items()) {
        auto it = Fields().find(key);
        if (it == Fields().end())
            return fail("unknown field '" + Excerpt(key) + "' (known: " + FieldList() + ")");
        if (std::string why = it->second(value, result.Profile); !why.empty())
            return fail("field '" + key + "' " + why);
    }
    return result;
}

AdProfileResult LoadAdProfile(const std::string& nameOrPath) {
    // Names match exactly and win over files: a file called flaky has to be given as "./flaky".
    if (nameOrPath == "fill") return {AdProfile::Fill(), {}};
    if (nameOrPath == "nofill") return {AdProfile::NoFill(), {}};
    if (nameOrPath == "flaky") return {AdProfile::Flaky(), {}};
    if (nameOrPath == "offline") return {AdProfile::Offline(), {}};
    if (!IsFilePath(nameOrPath)) {
        return {AdProfile::Fill(), "unknown ads profile '" + Excerpt(nameOrPath) +
                                       "' (expected fill, nofill, flaky, offline or a .json file)"};
    }
    // A profile is a few lines.
    std::string text;
    if (std::string why = ReadFileText(nameOrPath, 1u << 20, text); !why.empty())
        return {AdProfile::Fill(), "ads profile '" + Excerpt(nameOrPath, 120) + "': " + why};
    AdProfileResult result = ParseAdProfile(text, nameOrPath);
    // Drops half-applied settings: with fillRate 0.3 and loadLatency -1, the rate was already
    // stored when the latency failed.
    if (!result.Ok()) result.Profile = AdProfile::Fill();
    return result;
}

} // namespace engine::platform
