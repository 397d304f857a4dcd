// The host's library records as they travel between page and host as JSON.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "json.h"

namespace parcora {

struct LibraryLocation {
    std::string id;
    std::string name;
    std::optional<std::string> address;
    std::optional<std::string> created_at;
};

struct LibraryRange {
    std::string id;
    std::string location_id;
    std::string name;
    double wide = 0;
    double long_ = 0;  // JSON key "long"
    std::optional<std::string> data;
    std::optional<std::string> created_at;
};

// One line of the list of stored matches; only ever written.
struct MatchSummary {
    std::string id;
    std::string name;
    std::optional<std::string> updated_at;  // JSON key "updatedAt"
};

// Readers of an argument value: the record, or the cause why it cannot be read
// (e.g. "missing field `id`"). Both accept the object form and the array form
// (the fields' values in field order).
std::variant<LibraryLocation, std::string> read_library_location_arg(const Json& value);
std::variant<LibraryRange, std::string> read_library_range_arg(const Json& value);

Json to_json(const LibraryLocation& loc);
Json to_json(const LibraryRange& r);
Json to_json(const MatchSummary& m);

}  // namespace parcora
