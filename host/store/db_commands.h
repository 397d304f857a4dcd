// Bodies of the host's database commands over library.db. Each opens its own
// connection, runs its statements and closes it again; every value reaches the
// engine as a bound parameter. A list leaves out rows whose columns hold values
// of the wrong type, but fails as a whole when the engine fails while stepping.
#pragma once

#include <string>

#include "app_error.h"
#include "json.h"
#include "store/library_records.h"

namespace parcora {

Result<Unit> match_save(const std::string& id, const std::string& name, const std::string& data);
Result<Json> match_list();  // array of MatchSummary
Result<std::string> match_load(const std::string& id);
Result<Json> library_list_locations();  // array of LibraryLocation
Result<Unit> library_upsert_location(const LibraryLocation& loc);
Result<Unit> library_delete_location(const std::string& id);
Result<Json> library_list_ranges();  // array of LibraryRange
Result<Unit> library_upsert_range(const LibraryRange& r);
Result<Unit> library_delete_range(const std::string& id);

}  // namespace parcora
