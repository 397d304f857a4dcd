/*
 * Converts library records between JSON and structs. Reading is driven by a table per record type:
 * each entry ties a JSON key to a struct member, and one template, read_record, walks that table
 * for both the object and the array form and leaves the type check of a single value to
 * read_field. Writing does not use the tables: each to_json sets its keys by hand, so a new field
 * has to be added in the struct, in the table and in to_json.
 */
#include "store/library_records.h"

#include <cmath>
#include <vector>

#include "call_args.h"

namespace parcora {

namespace {

// One field of a record: its JSON key and where its value goes. A plain text or
// float is required; a text-or-none is optional.
template <class R>
struct Field {
    const char* name;
    std::variant<std::string R::*, std::optional<std::string> R::*, double R::*> member;
    // Index 1 is the optional text, so reordering the variant's types would change which fields
    // are required.
    bool required() const { return member.index() != 1; }
};

// The order counts: an array argument is matched to these entries by position, so its third value
// is the address.
const std::vector<Field<LibraryLocation>>& location_fields() {
    static const std::vector<Field<LibraryLocation>> fields = {
        {"id", &LibraryLocation::id},
        {"name", &LibraryLocation::name},
        {"address", &LibraryLocation::address},
        {"created_at", &LibraryLocation::created_at},
    };
    return fields;
}

const std::vector<Field<LibraryRange>>& range_fields() {
    static const std::vector<Field<LibraryRange>> fields = {
        {"id", &LibraryRange::id},
        {"location_id", &LibraryRange::location_id},
        {"name", &LibraryRange::name},
        {"wide", &LibraryRange::wide},
        {"long", &LibraryRange::long_},
        {"data", &LibraryRange::data},
        {"created_at", &LibraryRange::created_at},
    };
    return fields;
}

// Stores one field's value into the record, or gives the cause why it does not fit.
template <class R>
std::optional<std::string> read_field(R& record, const Field<R>& field, const Json& value) {
    if (auto* text = std::get_if<std::string R::*>(&field.member)) {
        if (!value.is_string()) return invalid_type_cause(value, "a string");
        record.*(*text) = value.get<std::string>();
    } else if (auto* opt = std::get_if<std::optional<std::string> R::*>(&field.member)) {
        // null clears the field; the two required kinds refuse it.
        if (value.is_null())
            (record.*(*opt)).reset();
        else if (value.is_string())
            record.*(*opt) = value.get<std::string>();
        else
            return invalid_type_cause(value, "a string");
    } else {
        // Whole numbers pass too: 25 is stored as 25.0.
        if (!value.is_number()) return invalid_type_cause(value, "f64");
        record.*std::get<double R::*>(field.member) = value.get<double>();
    }
    return std::nullopt;
}

// Gives the first cause it meets. In an object a wrong type is reported before a missing field,
// because missing ones are looked for only after the whole object is read.
template <class R>
std::variant<R, std::string> read_record(const Json& value, const std::vector<Field<R>>& fields,
                                         const std::string& struct_name) {
    R record{};
    if (value.is_object()) {
        std::vector<bool> seen(fields.size(), false);
        for (const auto& [key, member] : value.items()) {
            for (size_t i = 0; i < fields.size(); ++i) {
                // A key that no field has falls through and is ignored.
                if (key != fields[i].name) continue;
                if (auto cause = read_field(record, fields[i], member)) return *cause;
                seen[i] = true;
                break;
            }
        }
        // An absent address just stays none; an absent id gives "missing field `id`".
        for (size_t i = 0; i < fields.size(); ++i)
            if (!seen[i] && fields[i].required()) return std::string("missing field `") + fields[i].name + "`";
        return record;
    }
    if (value.is_array()) {
        const std::string length = std::to_string(value.size());
        // The array form has no optional places: three good values for a location are read, then
        // refused with "invalid length 3, expected struct LibraryLocation with 4 elements". A
        // value of the wrong type before the gap is reported first.
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i >= value.size())
                return "invalid length " + length + ", expected struct " + struct_name + " with " +
                       std::to_string(fields.size()) + " elements";
            if (auto cause = read_field(record, fields[i], value[i])) return *cause;
        }
        if (value.size() > fields.size()) return "invalid length " + length + ", expected fewer elements in array";
        return record;
    }
    return invalid_type_cause(value, "struct " + struct_name);
}

Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// A whole number keeps its fraction part when written (25.0), as the JSON writer does
// for floats; a value that is not finite has no JSON number and is written as null.
Json float_value(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

}  // namespace

std::variant<LibraryLocation, std::string> read_library_location_arg(const Json& value) {
    return read_record(value, location_fields(), "LibraryLocation");
}

std::variant<LibraryRange, std::string> read_library_range_arg(const Json& value) {
    return read_record(value, range_fields(), "LibraryRange");
}

// A none is written as null, not left out; read_library_location_arg takes that null back as none.
Json to_json(const LibraryLocation& loc) {
    Json out = Json::object();
    out["id"] = loc.id;
    out["name"] = loc.name;
    out["address"] = optional_text(loc.address);
    out["created_at"] = optional_text(loc.created_at);
    return out;
}

Json to_json(const LibraryRange& r) {
    Json out = Json::object();
    out["id"] = r.id;
    out["location_id"] = r.location_id;
    out["name"] = r.name;
    out["wide"] = float_value(r.wide);
    out["long"] = float_value(r.long_);
    out["data"] = optional_text(r.data);
    out["created_at"] = optional_text(r.created_at);
    return out;
}

// The key here is "updatedAt", while the other records write "created_at" with an underscore.
Json to_json(const MatchSummary& m) {
    Json out = Json::object();
    out["id"] = m.id;
    out["name"] = m.name;
    out["updatedAt"] = optional_text(m.updated_at);
    return out;
}

}  // namespace parcora
