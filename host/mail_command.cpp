#include "mail_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "path_checks.h"
#include "written_files.h"

extern char** environ;

namespace parcora {
namespace {

// The UTF-8 length of a single-quote character at text[i], or 0.
std::size_t single_quote_at(std::string_view text, std::size_t i) {
    if (text[i] == '\'') return 1;
    // U+2018..U+201B: E2 80 98..9B
    if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 &&
        static_cast<unsigned char>(text[i + 1]) == 0x80) {
        auto c = static_cast<unsigned char>(text[i + 2]);
        if (c >= 0x98 && c <= 0x9B) return 3;
    }
    return 0;
}

constexpr std::string_view kScriptTemplate = R"PS(
$ErrorActionPreference = 'Stop'
try {
    $outlook = New-Object -ComObject Outlook.Application
    $mail = $outlook.CreateItem(0)
    $mail.To = '«to»'
    $mail.CC = '«cc»'
    $mail.Subject = '«subject»'
    $mail.Body = @'
«body»
'@
    foreach ($a in @(«attachments»)) {
        $mail.Attachments.Add($a) | Out-Null
    }
    $mail.Display()
} catch {
    Start-Process "mailto:«to-url»?subject=«subject-url»&body=«body-url»"
}
)PS";

const char* mail_program() {
    const char* p = std::getenv("PARCORA_MAIL_PROGRAM");
    return (p && *p) ? p : "xdg-email";
}

std::string first_line(std::string text) {
    auto end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    if (text.size() > 300) text.resize(300);
    return text;
}

AppError mail_failure(const std::string& cause) { return AppError::message("Mail-Open failed: " + cause); }

// An attachment leaves the machine with the mail, so only a regular file that
// save_pdf wrote in this run is attached, as the page attaches the files it
// has just written.
Result<Unit> check_attachment(const std::string& path) {
    if (auto checked = check_no_nul(path); !checked) return checked;
    if (!is_written_file(path)) return AppError::io("not a file this program wrote: " + path);
    return check_regular_file(path);
}

}  // namespace

std::string percent_encode_mailto(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

namespace {

// Doubles each single quote (in any of its forms) for which `doubles` holds,
// given the text and the index just past the quote.
template <class Pred>
std::string double_quotes_where(std::string_view text, Pred doubles) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t q = single_quote_at(text, i);
        if (q && doubles(text, i + q)) {
            out.append(text.substr(i, q));
            out.append(text.substr(i, q));
            i += q;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace

std::string quote_single(std::string_view text) {
    return double_quotes_where(text, [](std::string_view, std::size_t) { return true; });
}

std::string quote_here_string(std::string_view text) {
    // Only a quote that would close the here-string (one followed by "@") is doubled.
    return double_quotes_where(text, [](std::string_view t, std::size_t after) {
        return after < t.size() && t[after] == '@';
    });
}

std::vector<std::string> quote_attachment_list(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) {
        // Built by appending: "'" + std::string trips a false -Wrestrict in GCC 12.
        std::string quoted(1, '\'');
        quoted += quote_single(p);
        quoted += '\'';
        out.push_back(std::move(quoted));
    }
    return out;
}

std::string outlook_mail_script(const MailRequest& mail) {
    std::string attachments;
    for (const auto& a : quote_attachment_list(mail.attachments)) {
        if (!attachments.empty()) attachments += ',';
        attachments += a;
    }
    // Each place is filled once, in the template's order, so a value that holds
    // the text of a later place is never filled again.
    const std::pair<std::string_view, std::string> places[] = {
        {"«to»", quote_single(mail.to)},
        {"«cc»", quote_single(mail.cc)},
        {"«subject»", quote_single(mail.subject)},
        {"«body»", quote_here_string(mail.body)},
        {"«attachments»", attachments},
        {"«to-url»", percent_encode_mailto(mail.to)},
        {"«subject-url»", percent_encode_mailto(mail.subject)},
        {"«body-url»", percent_encode_mailto(mail.body)},
    };
    std::string out;
    std::string_view rest = kScriptTemplate;
    for (const auto& [place, value] : places) {
        auto at = rest.find(place);
        out.append(rest.substr(0, at));
        out.append(value);
        rest.remove_prefix(at + place.size());
    }
    out.append(rest);
    return out;
}

std::vector<std::string> powershell_arguments(const std::string& script) {
    return {"-NoProfile", "-WindowStyle", "Hidden", "-Command", script};
}

std::string windows_command_line(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& arg : args) {
        if (!line.empty()) line += ' ';
        bool quote = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
        if (quote) line += '"';
        std::size_t backslashes = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') backslashes = backslashes * 2 + 1;
            line.append(backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(quote ? backslashes * 2 : backslashes, '\\');
        if (quote) line += '"';
    }
    return line;
}

std::string mailto_address(const MailRequest& mail) {
    std::string out = "mailto:" + percent_encode_mailto(mail.to) + "?";
    if (!mail.cc.empty()) out += "cc=" + percent_encode_mailto(mail.cc) + "&";
    out += "subject=" + percent_encode_mailto(mail.subject) + "&body=" + percent_encode_mailto(mail.body);
    return out;
}

std::vector<std::string> mail_program_arguments(const MailRequest& mail) {
    std::vector<std::string> args{"--utf8"};
    for (const auto& a : mail.attachments) {
        args.push_back("--attach");
        args.push_back(a);
    }
    args.push_back(mailto_address(mail));
    return args;
}

Result<Unit> open_mail_with_attachments(const MailRequest& mail) {
    // A command line cannot carry a NUL (the Windows script holds the values
    // as they are); cutting a value short would open another mail than the
    // one asked for, so such a mail is refused whole. An attachment path is
    // refused like any path the host is given.
    for (std::string_view v : std::initializer_list<std::string_view>{mail.to, mail.cc, mail.subject, mail.body})
        if (v.find('\0') != std::string_view::npos) return mail_failure("nul byte found in provided data");
    for (const std::string& path : mail.attachments)
        if (auto checked = check_attachment(path); !checked) return checked.error();
    std::vector<std::string> args = mail_program_arguments(mail);
    args.insert(args.begin(), mail_program());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int err_pipe[2];
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) return mail_failure(os_error_description(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    pid_t pid;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err_pipe[1]);
    if (rc != 0) {
        ::close(err_pipe[0]);
        return mail_failure(os_error_description(rc));
    }
    // Read the error output to its end (the program may fill the pipe), keeping
    // its first line for the failure text.
    std::string err_text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(err_pipe[0], buf, sizeof buf);
        if (n > 0) {
            if (err_text.size() < 4096) err_text.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(err_pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Unit{};
    std::string cause = WIFEXITED(status)
                            ? "the mail program ended with exit status " + std::to_string(WEXITSTATUS(status))
                            : "the mail program was ended by signal " + std::to_string(WTERMSIG(status));
    std::string detail = first_line(err_text);
    if (!detail.empty()) cause += ": " + detail;
    return mail_failure(cause);
}

}  // namespace parcora
