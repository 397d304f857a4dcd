/*
 * Decides whether a caller may run a command. The compact lists in kGranted are expanded once into
 * a table keyed by "plugin:NAME|COMMAND", and admit_call() looks the command up there for the
 * caller's origin and labels. A local caller's command without the "plugin:" prefix needs no grant
 * unless the table demands one. In the lookup, a refusal that matches the origin outweighs any
 * grant.
 */
#include "config/grants.h"

#include <algorithm>

namespace parcora {
namespace {

// The commands granted to the page of window "main", by plugin. Most are the
// framework's own; the page calls only dialog open/save and shell open.
struct PluginGrants {
    const char* plugin;
    // Exactly one blank goes between names, also where a list continues in the next literal:
    // without it two names would merge, and a second one would add an empty name.
    std::string_view commands;  // separated by blanks
};

const PluginGrants kGranted[] = {
    {"app",
     "bundle_type identifier name register_listener remove_listener supports_multiple_windows "
     "version framework_version"},
    {"dialog", "message open save"},
    {"event", "emit emit_to listen unlisten"},
    {"fs",
     "exists mkdir read_dir read_file read_text_file read_text_file_lines "
     "read_text_file_lines_next write_text_file"},
    {"image", "from_bytes from_path new rgba size"},
    {"menu",
     "append create_default get insert is_checked is_enabled items new popup prepend remove "
     "remove_at set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
     "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
    {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
    {"resources", "close"},
    {"shell", "open"},
    {"tray",
     "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template "
     "set_menu set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip "
     "set_visible"},
    {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    {"window",
     "activity_name available_monitors current_monitor cursor_position get_all_windows "
     "inner_position inner_size internal_toggle_maximize is_always_on_top is_closable "
     "is_decorated is_enabled is_focused is_fullscreen is_maximizable is_maximized "
     "is_minimizable is_minimized is_resizable is_visible monitor_from_point outer_position "
     "outer_size primary_monitor scale_factor scene_identifier theme title"},
};

GrantTable build_grant_table() {
    GrantTable table;
    // The listed commands each get a copy of this grant. Its origin is Local, so a remote caller
    // never passes by it.
    const CommandGrant main_window_grant{CommandGrant::Origin::Local, {}, {"main"}, {}, std::nullopt};
    for (const auto& [plugin, commands] : kGranted) {
        for (std::size_t at = 0; at < commands.size();) {
            // For the last name find() gives npos, which min() cuts to the list's length. In
            // "message open save" the names end at 7, 12 and 17; the next start, 18, ends the
            // loop.
            std::size_t end = std::min(commands.find(' ', at), commands.size());
            table.grants[std::string("plugin:") + plugin + "|" + std::string(commands.substr(at, end - at))].push_back(
                main_window_grant);
            at = end + 1;
        }
    }
    table.global_scopes["fs"] = GlobalScope{};
    return table;
}

// A local grant looks only at the caller's local flag. A remote grant needs a caller that is not
// local and a URL that fits the pattern, so it never serves a local page.
bool origin_matches(const CommandGrant& g, const Caller& caller) {
    return g.origin == CommandGrant::Origin::Local ? caller.local_origin
                                                   : !caller.local_origin && glob_matches(g.remote_url_pattern, caller.url);
}

// One fitting label, of the window or of the webview, is enough once the origin matches. A grant
// with both pattern lists empty holds for nobody.
bool grant_holds(const CommandGrant& g, const Caller& caller) {
    if (!origin_matches(g, caller)) return false;
    for (const auto& p : g.window_patterns)
        if (glob_matches(p, caller.window_label)) return true;
    for (const auto& p : g.webview_patterns)
        if (glob_matches(p, caller.webview_label)) return true;
    return false;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers to its grants stay valid.
const GrantTable& grant_table() {
    static const GrantTable table = build_grant_table();
    return table;
}

bool glob_matches(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p, ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes no text; star and mark remember where to resume if the rest
            // does not fit.
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. For "ma*n" and "main" the star first takes nothing, "n" fails on "i", the star
            // takes "i", and "n" then fits.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over may stand for nothing, so "main*" accepts "main", while the leftover "?" of
    // "main?" refuses it.
    return p == pattern.size();
}

// The result points into the table's grants, so the table must outlive it and stay unchanged
// meanwhile.
Admission admit_call(const GrantTable& table, std::string_view command, const Caller& caller) {
    Admission result;
    // Admission on this path records no grant, so an admitted call can have an empty grant list.
    if (!command.starts_with("plugin:") && !table.host_commands_need_grants && caller.local_origin) {
        result.admitted = true;
        return result;
    }
    // Refusals are tested by origin alone, before the grants are read; window and webview labels
    // play no part.
    if (auto refused = table.refused.find(command); refused != table.refused.end())
        for (const auto& g : refused->second)
            if (origin_matches(g, caller)) return result;
    auto found = table.grants.find(command);
    if (found == table.grants.end()) return result;
    // Collects every grant that holds instead of stopping at the first, so the caller receives
    // them all.
    for (const auto& g : found->second)
        if (grant_holds(g, caller)) result.grants.push_back(&g);
    result.admitted = !result.grants.empty();
    return result;
}

std::string not_allowed_text(std::string_view command) {
    return "Command " + std::string(command) + " not allowed by ACL";
}

}  // namespace parcora
