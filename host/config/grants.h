// The grant table: which plugin commands the page shown in the window "main"
// may call. Built once from constant data and only read afterwards. The host's
// own commands stand outside it and are open to the program's own page.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parcora {

struct CommandGrant {
    enum class Origin { Local, Remote };
    Origin origin = Origin::Local;
    std::string remote_url_pattern;             // only for Origin::Remote
    std::vector<std::string> window_patterns;   // glob patterns on the calling window's label
    std::vector<std::string> webview_patterns;  // glob patterns on the calling web view's label
    std::optional<std::string> scope;           // names the entries that limit the command
};

struct GlobalScope {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

struct GrantTable {
    std::map<std::string, std::vector<CommandGrant>, std::less<>> grants;   // by "plugin:NAME|COMMAND"
    std::map<std::string, std::vector<CommandGrant>, std::less<>> refused;  // commands refused outright
    bool host_commands_need_grants = false;
    std::map<std::string, GlobalScope, std::less<>> global_scopes;  // by plugin name
};

// The table of the window "main".
const GrantTable& grant_table();

// Who calls: the window and web view labels and whether the page is the
// program's own page as the host serves it.
struct Caller {
    std::string window_label = "main";
    std::string webview_label = "main";
    bool local_origin = true;
    std::string url;  // the calling page's address, matched against remote grants
};

struct Admission {
    bool admitted = false;
    std::vector<const CommandGrant*> grants;  // the grants that hold, for the plugin
};

// The admission check made for every call of the page, before anything runs.
Admission admit_call(const GrantTable& table, std::string_view command, const Caller& caller);

// "Command {} not allowed by ACL"
std::string not_allowed_text(std::string_view command);

// Glob match with "*" (any run) and "?" (one byte).
bool glob_matches(std::string_view pattern, std::string_view text);

}  // namespace parcora
