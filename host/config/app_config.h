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

#include "config/page_files.h"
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
    std::string_view label;
    bool create_at_start;
    std::string_view page;  // a path among the page files, without the leading "/"
    std::string_view title;
    int width, height;            // logical pixels of the content area
    int min_width, min_height;
    bool resizable, maximizable, minimizable, closable;
    bool maximized, fullscreen, visible, focused, focusable;
    bool decorations, always_on_top;
    WindowTheme theme;
    bool file_drop_handling;  // the window takes dropped files, so they never replace the page
    bool zoom_hotkeys;        // the canvas zooms itself; the view's own shortcut keys must not
    bool private_browsing;    // off: the page's storage must survive a restart
};

struct AppConfig {
    std::string_view product_name;
    std::string_view version;
    std::string_view identifier;  // reverse-domain application id
    std::array<WindowConfig, 1> windows;
    bool global_bridge;                         // the page API object is placed on the page
    std::string_view content_security_policy;  // empty: none
    std::array<std::string_view, 5> icons;      // package icons, relative to the source tree
};

struct PackageInfo {
    std::string_view name;
    SemanticVersion version;
    std::string_view authors;
    std::string_view description;
    std::string_view short_name;
};

enum class PageMode { Plain };

// Everything the host builds once at start and only reads afterwards. The page
// files, icon pixels and page API script are the executable's data, not copies.
struct AppContext {
    const AppConfig& config;
    PackageInfo package;
    std::span<const PageFile> page_files;
    const WindowIcon& default_window_icon;
    std::span<const std::uint8_t> app_icon;  // raw application icon bytes: none on this platform
    PageMode page_mode;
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
