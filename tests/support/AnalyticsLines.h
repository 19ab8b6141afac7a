#pragma once
// AnalyticsLines: what the analytics clients wrote to <data-dir>/analytics.jsonl, read back as
// short lines that keep the parameters in their written order:
//   "video_ads_available ad_type=banner placement=default result=loaded connection=true"
//   "progression game_start status=start"
// Reading flushes the event-report client first, so buffered events are included.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/EventReportClient.h"

namespace testing_support {

inline std::vector<nlohmann::ordered_json> AnalyticsRecords(const std::string& dataDir) {
    engine::platform::EventReportClient::Instance().Flush();
    std::vector<nlohmann::ordered_json> records;
    std::ifstream in(dataDir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) records.push_back(nlohmann::ordered_json::parse(line));
    return records;
}

inline std::string AnalyticsLine(const nlohmann::ordered_json& record) {
    std::string text = record["client"] == "progression" ? "progression " : "";
    text += record["name"].get<std::string>();
    for (const auto& [key, value] : record["params"].items())
        text += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    return text;
}

// Every line, or only those whose text starts with `prefix`.
inline std::vector<std::string> AnalyticsLines(const std::string& dataDir, const std::string& prefix = "") {
    std::vector<std::string> lines;
    for (const auto& record : AnalyticsRecords(dataDir)) {
        std::string line = AnalyticsLine(record);
        if (line.rfind(prefix, 0) == 0) lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace testing_support
