// The mail command: the PowerShell script and its quoting rules, the mailto
// address, and the run of the mail program (a fake one standing in for xdg-email).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "command_env.h"
#include "file_commands.h"
#include "mail_command.h"

using namespace parcora;

namespace {

// Follows a mail request from its text rules up to a started process. The quoting tests cover the
// pieces that the script and the mailto address are built from, and the script tests check the
// whole text and the command line that carries it. The fixture tests send
// open_mail_with_attachments through call_command() with a fake program that writes its arguments
// to a file, so that file shows whether and how the program ran. Attachments must first go through
// save_pdf, because the command refuses other files.
TEST(MailQuoting, PercentEncodesTheUtf8Bytes) {
    EXPECT_EQ(percent_encode_mailto(""), "");
    EXPECT_EQ(percent_encode_mailto("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percent_encode_mailto("club's match"), "club%27s%20match");
    EXPECT_EQ(percent_encode_mailto("a@b.de"), "a%40b.de");
    // The letter takes two UTF-8 bytes and so gives two escapes, and the line feed becomes a bare
    // %0A with no %0D added.
    EXPECT_EQ(percent_encode_mailto("\xC3\xA4\n&?=+/"), "%C3%A4%0A%26%3F%3D%2B%2F");
}

TEST(MailQuoting, DoublesEverySingleQuoteBetweenQuotes) {
    EXPECT_EQ(quote_single("club's match"), "club''s match");
    // PowerShell also takes the typographic quotes U+2018 to U+201B as single quotes, so one left
    // alone would end the string. Each is doubled with its own kind, not turned into a plain
    // quote.
    EXPECT_EQ(quote_single("\xE2\x80\x99x\xE2\x80\x98y\xE2\x80\x9Az\xE2\x80\x9B"),
              "\xE2\x80\x99\xE2\x80\x99x\xE2\x80\x98\xE2\x80\x98y\xE2\x80\x9A\xE2\x80\x9Az\xE2\x80\x9B\xE2\x80\x9B");
    EXPECT_EQ(quote_single("$x `y` \"z\"\n\xE2\x80\x9C"), "$x `y` \"z\"\n\xE2\x80\x9C") << "nothing else changes";
}

TEST(MailQuoting, HereStringDoublesOnlyQuotesBeforeAnAt) {
    // A here-string ends at a quote and an at sign that start a line. The rule looks only at the
    // at sign, so the pair in the middle of "x'@y" is doubled too, while the quote in "it's" stays
    // single.
    EXPECT_EQ(quote_here_string("line\n'@ end\nit's x'@y"), "line\n''@ end\nit's x''@y");
    EXPECT_EQ(quote_here_string("\xE2\x80\x99@"), "\xE2\x80\x99\xE2\x80\x99@");
    EXPECT_EQ(quote_here_string("'"), "'");
}

TEST(MailQuoting, AttachmentList) {
    // Each path gets its own enclosing quotes here; the commas between them are added when the
    // script is filled.
    EXPECT_EQ(quote_attachment_list({"C:\\a.pdf", "C:\\club's files\\b.pdf"}),
              (std::vector<std::string>{"'C:\\a.pdf'", "'C:\\club''s files\\b.pdf'"}));
    EXPECT_TRUE(quote_attachment_list({}).empty());
}

TEST(MailScript, FillsEveryPlaceOfTheTemplate) {
    // The body holds a line that would close the here-string early and a $(...) that has to stay
    // plain text.
    MailRequest mail{"sanction@bds.de", "", "club's match", "Hallo,\n'@ x\n$(Get-Date)",
                     {"C:\\a.pdf", "C:\\club's files\\b.pdf"}};
    // The values appear twice under different rules: quoted for PowerShell in the try block,
    // percent-encoded in the mailto fallback. The fallback encodes the original body, so its quote
    // before the at sign is a single %27. It names no attachments and leaves out the empty copy
    // recipient.
    const std::string expected =
        "\n"
        "$ErrorActionPreference = 'Stop'\n"
        "try {\n"
        "    $outlook = New-Object -ComObject Outlook.Application\n"
        "    $mail = $outlook.CreateItem(0)\n"
        "    $mail.To = 'sanction@bds.de'\n"
        "    $mail.CC = ''\n"
        "    $mail.Subject = 'club''s match'\n"
        "    $mail.Body = @'\n"
        "Hallo,\n"
        "''@ x\n"
        "$(Get-Date)\n"
        "'@\n"
        "    foreach ($a in @('C:\\a.pdf','C:\\club''s files\\b.pdf')) {\n"
        "        $mail.Attachments.Add($a) | Out-Null\n"
        "    }\n"
        "    $mail.Display()\n"
        "} catch {\n"
        "    Start-Process \"mailto:sanction%40bds.de?subject=club%27s%20match&body=Hallo%2C%0A%27%40%20x%0A%24%28Get-Date%29\"\n"
        "}\n";
    EXPECT_EQ(outlook_mail_script(mail), expected);
}

TEST(MailScript, EmptyAttachmentsAndPlaceTextsInValues) {
    // Filling the places one after another would turn the recipient «cc» into "x" and the subject
    // «body» into "b".
    MailRequest mail{"«cc»", "x", "«body»", "b", {}};
    std::string script = outlook_mail_script(mail);
    EXPECT_NE(script.find("$mail.To = '«cc»'\n    $mail.CC = 'x'\n    $mail.Subject = '«body»'"), std::string::npos)
        << "a value that holds the name of a place is not filled again";
    EXPECT_NE(script.find("foreach ($a in @()) {"), std::string::npos);
    // The whole script travels as one argument after -Command, line breaks included.
    EXPECT_EQ(powershell_arguments(script),
              (std::vector<std::string>{"-NoProfile", "-WindowStyle", "Hidden", "-Command", script}));
}

TEST(MailScript, WindowsCommandLineQuoting) {
    EXPECT_EQ(windows_command_line({"-NoProfile", "-WindowStyle", "Hidden"}), "-NoProfile -WindowStyle Hidden");
    // Without the pair of quotes an empty argument would vanish from the command line.
    EXPECT_EQ(windows_command_line({""}), "\"\"");
    EXPECT_EQ(windows_command_line({"a b", "tab\there"}), "\"a b\" \"tab\there\"");
    EXPECT_EQ(windows_command_line({"say \"hi\""}), "\"say \\\"hi\\\"\"");
    EXPECT_EQ(windows_command_line({"C:\\dir\\"}), "C:\\dir\\") << "backslashes alone stay";
    // A single backslash before the closing quote would escape it, and the argument would run on.
    EXPECT_EQ(windows_command_line({"C:\\my dir\\"}), "\"C:\\my dir\\\\\"") << "doubled before the closing quote";
    // The backslash before the quote is doubled and one more escapes the quote, which makes three.
    // No blank or tab occurs, so no outer quotes are added.
    EXPECT_EQ(windows_command_line({"a\\\"b"}), "a\\\\\\\"b");
    // A line feed alone does not bring on the outer quotes; blanks and tabs do.
    EXPECT_EQ(windows_command_line({"line\nfeed"}), "line\nfeed");
}

TEST(MailAddress, CarriesRecipientCopySubjectAndText) {
    EXPECT_EQ(mailto_address({"a@b.de", "", "S ä", "x\ny", {}}), "mailto:a%40b.de?subject=S%20%C3%A4&body=x%0Ay");
    // An empty text still leaves "body=" in the address, whereas an empty copy recipient drops its
    // "cc=" part.
    EXPECT_EQ(mailto_address({"a@b.de", "c@d.de", "s", "", {}}), "mailto:a%40b.de?cc=c%40d.de&subject=s&body=");
    // The paths go in unquoted, even the one with a blank, because each is its own element of the
    // vector. The address comes last.
    EXPECT_EQ(mail_program_arguments({"a", "", "s", "b", {"/x/a.pdf", "/y/b c.pdf"}}),
              (std::vector<std::string>{"--utf8", "--attach", "/x/a.pdf", "--attach", "/y/b c.pdf",
                                        "mailto:a?subject=s&body=b"}));
}

// Gives each test two attachments the command accepts and a way to build a recording mail program.
// Tests choose that program through PARCORA_MAIL_PROGRAM.
class MailProgram : public CommandEnv {
protected:
    void SetUp() override {
        CommandEnv::SetUp();
        // The page attaches only the files it has just written.
        for (const char* name : {"a b.pdf", "it's.pdf"}) {
            std::string path = (dir_ / "out" / name).string();
            // Saving through the host is what makes the path count as written; creating the file
            // directly would get it refused. The blank and the apostrophe in the names would split
            // or break a carelessly quoted command.
            ASSERT_TRUE(save_pdf(path, Bytes{'%'}).ok());
            written_.push_back(path);
        }
    }
    // A fake mail program that records each argument on a line of its own.
    fs::path fake(const std::string& tail) {
        // The lines are appended, so a test that runs the program more than once must remove
        // "args" in between. The tail runs after the recording, so the arguments are kept even
        // when it fails or kills the script.
        return write_script("fake-mail", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + (dir_ / "args").string() +
                                             "'; done\n" + tail);
    }
    Json mail_args() const {
        // A null copy recipient counts as none, and the address then has no "cc=" part.
        return {{"to", "club@example.de"}, {"cc", nullptr}, {"subject", "Sanktion"}, {"body", "Hallo"},
                {"attachments", written_}};
    }
    // The argument lines of the two written attachments.
    std::string attach_lines() const {
        return "--attach\n" + written_[0] + "\n--attach\n" + written_[1] + "\n";
    }
    std::vector<std::string> written_;
};

TEST_F(MailProgram, RunsTheProgramWithTheArgumentVector) {
    setenv("PARCORA_MAIL_PROGRAM", fake("exit 0\n").c_str(), 1);
    Answer a = call_command("open_mail_with_attachments", mail_args());
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.text, "null");
    EXPECT_EQ(read_text_file(dir_ / "args"),
              "--utf8\n" + attach_lines() + "mailto:club%40example.de?subject=Sanktion&body=Hallo\n");
}

TEST_F(MailProgram, AShellNeverSeesTheArguments) {
    setenv("PARCORA_MAIL_PROGRAM", fake("exit 0\n").c_str(), 1);
    Json args = mail_args();
    // Three forms a shell would act on: a separator here, then a substitution and backticks. Any
    // of them being run would create "pwned".
    args["to"] = "; touch " + (dir_ / "pwned").string();
    args["subject"] = "$(touch " + (dir_ / "pwned").string() + ")";
    args["body"] = "`touch " + (dir_ / "pwned").string() + "`";
    EXPECT_TRUE(call_command("open_mail_with_attachments", args).ok);
    // Shows that the program did run, so the missing "pwned" is not just the result of a call that
    // failed early.
    EXPECT_TRUE(fs::exists(dir_ / "args"));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(MailProgram, AttachesOnlyRegularFilesThisRunWrote) {
    setenv("PARCORA_MAIL_PROGRAM", fake("exit 0\n").c_str(), 1);
    const std::string other = (dir_ / "out" / "other.pdf").string();
    write_text_file(other, "not written by the host");
    const std::string gone = (dir_ / "out" / "gone.pdf").string();
    // This path and the piped one are saved first so that they pass the check for written files
    // and reach the later check of what is on disk.
    ASSERT_TRUE(save_pdf(gone, Bytes{1}).ok());
    fs::remove(gone);
    const std::string piped = (dir_ / "out" / "piped.pdf").string();
    ASSERT_TRUE(save_pdf(piped, Bytes{1}).ok());
    fs::remove(piped);
    // A plain open for reading would wait on a pipe that has no writer, so the call has to answer
    // without doing that.
    ASSERT_EQ(mkfifo(piped.c_str(), 0600), 0);
    // Written files are matched by the text of the path, so "out/./it's.pdf" is refused although
    // it names the same file. The NUL case begins with a written path, which is all a C string
    // would show of it.
    struct Case {
        const char* name;
        std::string attachment;
        std::string answer;
    } cases[] = {
        {"a file the host did not write", other, "IO error: not a file this program wrote: " + other},
        {"a system file", "/etc/passwd", "IO error: not a file this program wrote: /etc/passwd"},
        {"a written file named another way", (dir_ / "out" / "." / "it's.pdf").string(),
         "IO error: not a file this program wrote: " + (dir_ / "out" / "." / "it's.pdf").string()},
        {"a written file that is gone", gone, "IO error: No such file or directory (os error 2)"},
        {"a written file replaced by a named pipe", piped, "IO error: not a regular file"},
        {"a written path with a NUL", written_[0] + std::string(1, '\0') + ".x",
         "IO error: file name contained an unexpected NUL byte"},
    };
    for (const auto& c : cases) {
        Json args = mail_args();
        // The bad path follows two good ones, so a single refused attachment stops the whole mail.
        args["attachments"].push_back(c.attachment);
        EXPECT_EQ(call_command("open_mail_with_attachments", args).text, json_string(c.answer)) << c.name;
        EXPECT_FALSE(fs::exists(dir_ / "args")) << "the mail program is not started: " << c.name;
    }
}

TEST_F(MailProgram, FailuresRejectWithMailOpenFailed) {
    // The answer joins the exit status with what the program wrote to stderr.
    setenv("PARCORA_MAIL_PROGRAM", fake("echo 'xdg-email: no method available' >&2\nexit 3\n").c_str(), 1);
    EXPECT_EQ(call_command("open_mail_with_attachments", mail_args()).text,
              json_string("Mail-Open failed: the mail program ended with exit status 3: xdg-email: no method available"));

    // $$ is the script's own process id, so it ends itself by a signal and leaves no exit status
    // to report.
    setenv("PARCORA_MAIL_PROGRAM", fake("kill -9 $$\n").c_str(), 1);
    EXPECT_EQ(call_command("open_mail_with_attachments", mail_args()).text,
              json_string("Mail-Open failed: the mail program was ended by signal 9"));

    setenv("PARCORA_MAIL_PROGRAM", (dir_ / "no-such-program").c_str(), 1);
    EXPECT_EQ(call_command("open_mail_with_attachments", mail_args()).text,
              json_string("Mail-Open failed: No such file or directory (os error 2)"));
}

TEST_F(MailProgram, ANulInAValueStartsNothing) {
    setenv("PARCORA_MAIL_PROGRAM", fake("exit 0\n").c_str(), 1);
    Json args = mail_args();
    // The length covers 6 letters, the NUL and 5 more letters; without it the string would end at
    // "before".
    args["body"] = std::string("before\0after", 12);
    EXPECT_EQ(call_command("open_mail_with_attachments", args).text,
              json_string("Mail-Open failed: nul byte found in provided data"));
    EXPECT_FALSE(fs::exists(dir_ / "args"));
}

// Without the override the host runs xdg-email as found on PATH: a stub put
// first on PATH stands in for it.
class MailOnPath : public MailProgram {
protected:
    void SetUp() override {
        MailProgram::SetUp();
        const char* path = getenv("PATH");
        // Copies the value before setenv replaces it, and turns an unset PATH into an empty
        // string, since a std::string cannot be built from a null pointer.
        saved_path_ = path ? path : "";
        fs::create_directories(dir_ / "bin");
        setenv("PATH", ((dir_ / "bin").string() + ":" + saved_path_).c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would otherwise still
        // search this test's folder first.
        setenv("PATH", saved_path_.c_str(), 1);
        MailProgram::TearDown();
    }
    // The rename replaces the stub of the case before, so each case runs with its own tail.
    void put_stub(const std::string& tail) { fs::rename(fake(tail), dir_ / "bin" / "xdg-email"); }
    std::string saved_path_;
};

TEST_F(MailOnPath, TheStubOnThePathGetsTheDraftOrFailsTheCall) {
    // With the override set, the host would start that program and the stub would never be asked.
    ASSERT_EQ(getenv("PARCORA_MAIL_PROGRAM"), nullptr);
    struct Case {
        const char* what;
        Json cc;
        std::vector<std::string> attachments;
        const char* stub_tail;
        std::string answer;  // JSON text of the value or of the error
        std::string args;    // the argument vector the stub saw, one per line
    } cases[] = {
        {"two attachments", nullptr, written_, "exit 0\n", "null",
         "--utf8\n" + attach_lines() + "mailto:club%40example.de?subject=Sanktion&body=Hallo\n"},
        {"a copy recipient, no attachment", "kasse@example.de", {}, "exit 0\n", "null",
         "--utf8\nmailto:club%40example.de?cc=kasse%40example.de&subject=Sanktion&body=Hallo\n"},
        {"the stub ends with an error", nullptr, {written_[0]},
         "echo 'xdg-email: no method available for opening mailto:' >&2\nexit 3\n",
         json_string("Mail-Open failed: the mail program ended with exit status 3: "
                     "xdg-email: no method available for opening mailto:"),
         "--utf8\n--attach\n" + written_[0] + "\nmailto:club%40example.de?subject=Sanktion&body=Hallo\n"},
    };
    for (const auto& c : cases) {
        // The stub appends, so lines left by the case before would show up in this one.
        fs::remove(dir_ / "args");
        put_stub(c.stub_tail);
        Json args = mail_args();
        args["cc"] = c.cc;
        args["attachments"] = c.attachments;
        Answer a = call_command("open_mail_with_attachments", args);
        // Success is read off the expected text: "null" is the value of a call that worked, and an
        // error is a quoted JSON string.
        EXPECT_EQ(a.ok, c.answer == "null") << c.what;
        EXPECT_EQ(a.text, c.answer) << c.what;
        EXPECT_EQ(read_text_file(dir_ / "args"), c.args) << c.what;
    }
}

}  // namespace
