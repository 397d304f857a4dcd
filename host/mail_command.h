// The mail command: opens a new mail with recipient, copy recipient, subject,
// text and attachments in the user's mail program; the user checks and sends it.
// Here the draft goes through xdg-email. The PowerShell/Outlook script of the
// Windows build is made by the pure functions below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app_error.h"

namespace parcora {

struct MailRequest {
    std::string to;
    std::string cc;  // empty: no copy recipient
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
};

// Opens the draft and waits for the mail program to end. Fails with
// "Mail-Open failed: …" when the program cannot be started or ends with an error,
// and with "IO error: …" before anything starts when an attachment is not a
// regular file that save_pdf wrote in this run ("IO error: not a file this
// program wrote: PATH").
// The program is xdg-email, or the one named by PARCORA_MAIL_PROGRAM (tests).
Result<Unit> open_mail_with_attachments(const MailRequest& mail);

// The arguments after the program name: --utf8, --attach FILE for each
// attachment, and the mailto address.
std::vector<std::string> mail_program_arguments(const MailRequest& mail);

// "mailto:" to, then "?cc=" cc when there is one, "subject=" and "body=",
// each value percent-encoded.
std::string mailto_address(const MailRequest& mail);

// UTF-8 bytes outside A-Z a-z 0-9 - . _ ~ become "%" and two upper-case hex digits.
std::string percent_encode_mailto(std::string_view text);

// Text between single quotes of a PowerShell script: every single-quote
// character (' and U+2018 to U+201B) written twice.
std::string quote_single(std::string_view text);

// Text inside a single-quoted here-string: a single-quote character directly
// followed by "@" written twice, so no line can end the here-string.
std::string quote_here_string(std::string_view text);

// "'" + path after quote_single + "'", one per path.
std::vector<std::string> quote_attachment_list(const std::vector<std::string>& paths);

// The PowerShell script that builds the Outlook draft, or opens a mail link
// when Outlook fails.
std::string outlook_mail_script(const MailRequest& mail);

// The five PowerShell arguments: -NoProfile -WindowStyle Hidden -Command SCRIPT.
std::vector<std::string> powershell_arguments(const std::string& script);

// Windows' convention for a program's command line: an argument that is empty
// or holds a blank or tab is double-quoted; a double quote is preceded by a
// backslash, and backslashes before a double quote or the closing quote doubled.
std::string windows_command_line(const std::vector<std::string>& args);

}  // namespace parcora
