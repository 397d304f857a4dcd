#include "config/app_config.h"

#include <charconv>
#include <cstdlib>

#include "parcora_version.h"

namespace parcora {
namespace {

constexpr AppConfig config{
    .product_name = "Parcora",
    .version = PARCORA_VERSION,
    .identifier = "de.tellvane.parcora",
    .windows = {WindowConfig{
        .page = "index.html",
        .title = "Parcora",
        .width = 1400,
        .height = 900,
        .min_width = 1100,
        .min_height = 700,
        .resizable = true,
        .closable = true,
        .maximized = false,
        .fullscreen = false,
        .visible = true,
        .focused = true,
        .focusable = true,
        .decorations = true,
        .always_on_top = false,
        .theme = WindowTheme::Dark,
    }},
};

// The page's half of the bridge, in the page's own script world. It cannot post
// to the host itself: it hands each call to the bridge world's relay as a DOM
// event and settles the call's promise when the relay hands back the answer.
// A rejection carries the plain error text, never an Error object.
constexpr std::string_view page_api = R"JS((() => {
  if (window.__PARCORA_IPC__) return;
  const waiting = new Map();
  let lastId = 0;
  const plainText = (text) => {
    try {
      const parsed = JSON.parse(text);
      return typeof parsed === 'string' ? parsed : text;
    } catch (_) {
      return text;
    }
  };
  document.addEventListener('parcora:answer', (event) => {
    const text = String(event.detail);
    const space = text.indexOf(' ');
    const id = text.slice(0, space);
    const call = waiting.get(id);
    if (!call) return;
    waiting.delete(id);
    const body = text.slice(space + 2);
    if (text[space + 1] !== '1') return call.reject(plainText(body));
    try {
      call.resolve(JSON.parse(body));
    } catch (err) {
      call.reject(String(err && err.message ? err.message : err));
    }
  });
  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    let message;
    try {
      message = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (err) {
      return reject(String(err && err.message ? err.message : err));
    }
    const id = String(++lastId);
    waiting.set(id, { resolve, reject });
    document.dispatchEvent(new CustomEvent('parcora:call', { detail: id + ' ' + message }));
  });
  Object.defineProperty(window, '__PARCORA_IPC__', { value: Object.freeze({ invoke }), enumerable: false });
  window.__PARCORA__ = { invoke, core: { invoke } };

  // The host shows alert, confirm and prompt itself, its buttons in the page's
  // language: the relay tells it that language just before each of them.
  const language = () => {
    if (window.LANG === 'de' || window.LANG === 'en') return window.LANG;
    try {
      return window.localStorage.getItem('parcora_lang') === 'en' ? 'en' : 'de';
    } catch (_) {
      return 'de';
    }
  };
  for (const name of ['alert', 'confirm', 'prompt']) {
    const original = window[name];
    if (typeof original !== 'function') continue;
    window[name] = function (...args) {
      document.dispatchEvent(new CustomEvent('parcora:language', { detail: language() }));
      return original.apply(window, args);
    };
  }
})();
)JS";

// The relay in the bridge's own script world, the only world in which the
// message handlers exist. It also passes the page's language on to the host. It posts the call's message text to the host and
// hands the answer text back: "1" and the JSON value, or "0" and the JSON error
// text. The host sends every answer as the reply's message text, so a reply
// that resolves means no answer came.
constexpr std::string_view bridge_relay = R"JS((() => {
  const handlers = (window.webkit && window.webkit.messageHandlers) || {};
  const channel = handlers.parcora;
  document.addEventListener('parcora:language', (event) => {
    if (handlers.parcoraLanguage) handlers.parcoraLanguage.postMessage(String(event.detail));
  });
  document.addEventListener('parcora:call', (event) => {
    const text = String(event.detail);
    const space = text.indexOf(' ');
    const answer = (reply) =>
      document.dispatchEvent(new CustomEvent('parcora:answer', { detail: text.slice(0, space) + ' ' + reply }));
    const noAnswer = (cause) => answer('0' + JSON.stringify(cause));
    if (!channel) return noAnswer('no host invoke available');
    try {
      channel.postMessage(text.slice(space + 1)).then(
        () => noAnswer('the host gave no answer'),
        (err) => (err && typeof err.message === 'string' && /^[01]/.test(err.message) ? answer(err.message) : noAnswer(String(err))));
    } catch (err) {
      noAnswer(String(err));
    }
  });
})();
)JS";

constexpr std::string_view page_api_scripts[] = {page_api};

bool parse_number(std::string_view part, std::uint64_t& out) {
    if (part.empty() || (part.size() > 1 && part[0] == '0')) return false;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size();
}

bool valid_identifiers(std::string_view text, bool numeric_without_leading_zero) {
    if (text.empty()) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t dot = text.find('.', start);
        std::string_view id = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (id.empty()) return false;
        bool numeric = true;
        for (char c : id) {
            bool digit = c >= '0' && c <= '9';
            bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
            if (!digit && !letter) return false;
            numeric = numeric && digit;
        }
        if (numeric && numeric_without_leading_zero && id.size() > 1 && id[0] == '0') return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

AppContext build_context() {
    auto version = parse_semantic_version(config.version);
    // The compiled-in version always parses; a build that broke it must not start.
    if (!version) std::abort();
    return AppContext{
        .config = config,
        .package = PackageInfo{
            .version = *version,
        },
        .default_window_icon = window_icon(),
        .page_api_scripts = page_api_scripts,
    };
}

}  // namespace

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
    SemanticVersion v;
    if (auto plus = text.find('+'); plus != std::string_view::npos) {
        v.build = std::string(text.substr(plus + 1));
        if (!valid_identifiers(v.build, false)) return std::nullopt;
        text = text.substr(0, plus);
    }
    if (auto minus = text.find('-'); minus != std::string_view::npos) {
        v.pre_release = std::string(text.substr(minus + 1));
        if (!valid_identifiers(v.pre_release, true)) return std::nullopt;
        text = text.substr(0, minus);
    }
    std::size_t first = text.find('.');
    std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    if (!parse_number(text.substr(0, first), v.major) ||
        !parse_number(text.substr(first + 1, second - first - 1), v.minor) ||
        !parse_number(text.substr(second + 1), v.patch))
        return std::nullopt;
    return v;
}

const AppConfig& app_config() { return config; }

const AppContext& app_context() {
    static const AppContext context = build_context();
    return context;
}

const WindowConfig& main_window() { return config.windows[0]; }

std::string_view page_api_script() { return page_api; }

std::string_view bridge_relay_script() { return bridge_relay; }

}  // namespace parcora
