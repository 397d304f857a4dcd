// The host's compiled-in configuration: product identity, package information,
// the one window "main" and the page it shows. Constant data, built once and
// only read afterwards; nothing of it comes from a file at run time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/window_icon.h"

namespace parcora {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;  // after "-", empty when none
    std::string build;        // after "+", empty when none
    bool operator==(const SemanticVersion&) const = default;
};

// "MAJOR.MINOR.PATCH[-PRE][+BUILD]" with numbers without leading zeros; nothing for anything else.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

enum class WindowTheme { Light, Dark };

struct WindowConfig {
    std::string_view page;  // a path among the page files, without the leading "/"
    std::string_view title;
    int width, height;            // logical pixels of the content area
    int min_width, min_height;
    bool resizable, closable;
    bool maximized, fullscreen, visible, focused, focusable;
    bool decorations, always_on_top;
    WindowTheme theme;
};

struct AppConfig {
    std::string_view product_name;
    std::string_view version;
    std::string_view identifier;  // reverse-domain application id
    std::array<WindowConfig, 1> windows;
};

struct PackageInfo {
    SemanticVersion version;
};

// Everything the host builds once at start and only reads afterwards. The icon
// pixels and page API script are the executable's data, not copies.
struct AppContext {
    const AppConfig& config;
    PackageInfo package;
    const WindowIcon& default_window_icon;
    std::span<const std::string_view> page_api_scripts;
};

const AppConfig& app_config();
const AppContext& app_context();

// The configuration's window "main".
const WindowConfig& main_window();

// The script placed on the top document of the page's origin before the page's
// own script runs: it defines the page API object window.__PARCORA__ and the
// internal call object window.__PARCORA_IPC__, both with invoke(cmd, args).
std::string_view page_api_script();

// The relay between the page API and the host, placed on the same document but
// in the script world page_bridge_world. The message handler page_call_handler
// exists only there, so no other frame, and no script of the page's own world,
// reaches the host except through invoke. Calls go to the host as JSON text
// {"cmd":…,"args":…}; each answer comes back as the reply's message text.
std::string_view bridge_relay_script();
inline constexpr std::string_view page_bridge_world = "parcora-bridge";
inline constexpr std::string_view page_call_handler = "parcora";
// Where the relay tells the host the page's language ("de" or "en") just before
// the page shows an alert, confirm or prompt.
inline constexpr std::string_view page_language_handler = "parcoraLanguage";

}  // namespace parcora
