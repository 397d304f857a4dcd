// The command contract: names, argument reading and refusals, answer forms,
// and the mail command answered from its own thread.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "command_env.h"

using parcora::Json;

namespace {

// Calls the dispatcher inside the test process and compares its answers as JSON text. Most checks
// go through call_command, which waits for the callback when the name was handled, so an answer
// from the mail command's thread looks like any other. A handled call may still carry an error:
// handled says that the name is known, ok says that the command succeeded. The last test calls
// dispatch itself, because it has to look at the state between the call and its answer.
class Dispatcher : public CommandEnv {};

// Builds the whole refusal as the caller gets it. It passes through json_string because errors
// travel as JSON strings too, which puts quotes around the text and escapes those inside it, as in
// string "abc".
std::string invalid(const std::string& key, const std::string& command, const std::string& cause) {
    return json_string("invalid args `" + key + "` for command `" + command + "`: " + cause);
}

TEST_F(Dispatcher, NamesOutsideTheTableAreNotHandled) {
    // Near misses: another case, a trailing space, and the beginnings save and open_mail of real
    // names. The lookup must neither fold case, trim, nor accept a prefix.
    for (std::string name : {"Save_pdf", "save_pdf ", "SAVE_PDF", "save", "", "plugin:dialog|save", "open_mail"}) {
        Answer a = call_command(name);
        EXPECT_FALSE(a.handled) << name;
        EXPECT_EQ(a.text, "") << "an unhandled call stays unanswered: " << name;
    }
    EXPECT_EQ(parcora::not_found_text("Save_pdf"), "Command Save_pdf not found");
}

// Fourteen names are called here with an empty record and the mail command follows separately.
// Commands that need arguments answer with a refusal, which still counts as handled, so ok is not
// looked at.
TEST_F(Dispatcher, ServesAllFifteenCommands) {
    for (std::string name : {"save_pdf", "read_file_bytes", "downloads_dir", "temp_dir", "app_version",
                             "match_save", "match_list", "match_load", "library_list_locations",
                             "library_upsert_location", "library_delete_location", "library_list_ranges",
                             "library_upsert_range", "library_delete_range"}) {
        EXPECT_TRUE(call_command(name).handled) << name;
    }
    // SetUp cleared this variable; naming a program that ends at once keeps the call from
    // depending on a mail program of the machine.
    setenv("PARCORA_MAIL_PROGRAM", "true", 1);
    EXPECT_TRUE(call_command("open_mail_with_attachments").handled);
}

TEST_F(Dispatcher, RefusesTheFirstBadArgumentInReadingOrder) {
    // Arguments are read in a fixed order and the first failure ends the reading. With path 5 and
    // bytes 7 both are wrong, yet the answer names path. An optional cc may be absent, and the
    // reading then goes on to subject, but a cc of the wrong type is refused. Inside a list the
    // first bad element is named: in "a", true the text passes and the boolean is reported.
    struct Case {
        const char* name;
        std::string command;
        Json args;
        std::string expected;
    } cases[] = {
        {"nothing given names path, not bytes", "save_pdf", Json::object(),
         invalid("path", "save_pdf", "command save_pdf missing required key path")},
        {"path of the wrong type", "save_pdf", {{"path", 5}, {"bytes", 7}},
         invalid("path", "save_pdf", "invalid type: integer `5`, expected a string")},
        {"byte above 255", "save_pdf", {{"path", "x"}, {"bytes", {256}}},
         invalid("bytes", "save_pdf", "invalid value: integer `256`, expected u8")},
        {"negative byte", "save_pdf", {{"path", "x"}, {"bytes", {-1}}},
         invalid("bytes", "save_pdf", "invalid value: integer `-1`, expected u8")},
        {"fractional byte", "save_pdf", {{"path", "x"}, {"bytes", {1.5}}},
         invalid("bytes", "save_pdf", "invalid type: floating point `1.5`, expected u8")},
        {"bytes as text", "save_pdf", {{"path", "x"}, {"bytes", "abc"}},
         invalid("bytes", "save_pdf", "invalid type: string \"abc\", expected a sequence")},
        {"bytes null", "save_pdf", {{"path", "x"}, {"bytes", nullptr}},
         invalid("bytes", "save_pdf", "invalid type: null, expected a sequence")},
        {"cc of the wrong type", "open_mail_with_attachments", {{"to", "a"}, {"cc", 5}},
         invalid("cc", "open_mail_with_attachments", "invalid type: integer `5`, expected a string")},
        {"absent cc is none, the next key is reported", "open_mail_with_attachments", {{"to", "a"}},
         invalid("subject", "open_mail_with_attachments",
                 "command open_mail_with_attachments missing required key subject")},
        {"attachment that is no text", "open_mail_with_attachments",
         {{"to", "a"}, {"subject", ""}, {"body", ""}, {"attachments", {"a", true}}},
         invalid("attachments", "open_mail_with_attachments", "invalid type: boolean `true`, expected a string")},
        {"record argument of the wrong type", "library_upsert_location", {{"loc", "x"}},
         invalid("loc", "library_upsert_location", "invalid type: string \"x\", expected struct LibraryLocation")},
        {"keys are case-sensitive", "match_load", {{"ID", "x"}},
         invalid("id", "match_load", "command match_load missing required key id")},
    };
    for (auto& c : cases) {
        Answer a = call_command(c.command, c.args);
        // A refused argument is an answer like any other: the name was found, so handled stays
        // true while ok is false.
        EXPECT_TRUE(a.handled) << c.name;
        EXPECT_FALSE(a.ok) << c.name;
        EXPECT_EQ(a.text, c.expected) << c.name;
    }
}

TEST_F(Dispatcher, ArgumentFailureRunsNoBody) {
    fs::path target = dir_ / "new" / "folder" / "a.pdf";
    // The first byte is valid and the second is not, so the list has to be read to its end before
    // anything touches the disk.
    Answer a = call_command("save_pdf", {{"path", target.string()}, {"bytes", {1, 256}}});
    EXPECT_FALSE(a.ok);
    // Looks at the topmost missing folder, since creating even one level of the path would make it
    // exist.
    EXPECT_FALSE(fs::exists(dir_ / "new")) << "no folder is created before the arguments are read";
}

TEST_F(Dispatcher, RawBodyIsRefusedForTheFirstArgument) {
    // The third argument marks the body as raw bytes. Such a body has no keys, so the first key
    // that the command asks for is the one refused.
    Answer a = call_command("save_pdf", Json::object(), true);
    EXPECT_EQ(a.text, invalid("path", "save_pdf",
                              "command save_pdf expected a value for key path but the IPC call used a bytes payload"));
    // A command without arguments never looks at them.
    EXPECT_EQ(call_command("app_version", Json::object(), true).text, "\"0.8.0\"");
}

TEST_F(Dispatcher, CommandsWithoutArgumentsIgnoreTheRecord) {
    Answer plain = call_command("downloads_dir");
    // The first call may have created the folder; the second finds it there and has to give the
    // same text, whatever the record holds.
    Answer noisy = call_command("downloads_dir", {{"path", 5}, {"x", {1, 2}}});
    EXPECT_TRUE(plain.ok);
    EXPECT_EQ(plain.text, noisy.text);
    // Even an array in place of the record is accepted, as the command asks for no key.
    EXPECT_EQ(call_command("app_version", Json::array({1})).text, "\"0.8.0\"");
}

TEST_F(Dispatcher, AnswersInTheJsonFormOfEachKind) {
    fs::path file = dir_ / "x.bin";
    // 0 and 255 are the two ends of the byte range. The answer is the path as a JSON string, and
    // the next line reads the same file back as a list of numbers.
    EXPECT_EQ(call_command("save_pdf", {{"path", file.string()}, {"bytes", {0, 255}}}).text, json_string(file));
    EXPECT_EQ(call_command("read_file_bytes", {{"path", file.string()}}).text, "[0,255]");
    write_text_file(dir_ / "empty", "");
    EXPECT_EQ(call_command("read_file_bytes", {{"path", (dir_ / "empty").string()}}).text, "[]");
    // A command without a result answers null. The next line depends on this save: it gets the
    // data back as a JSON string holding {}, not as an object.
    EXPECT_EQ(call_command("match_save", {{"id", "m1"}, {"name", "Cup"}, {"data", "{}"}}).text, "null");
    EXPECT_EQ(call_command("match_load", {{"id", "m1"}}).text, "\"{}\"");
    EXPECT_EQ(call_command("library_list_ranges").text, "[]");
    Answer missing = call_command("read_file_bytes", {{"path", (dir_ / "none").string()}});
    EXPECT_FALSE(missing.ok);
    // An error has the same form as a text value, so ok is what tells the two apart.
    EXPECT_EQ(missing.text, "\"IO error: No such file or directory (os error 2)\"");
}

TEST_F(Dispatcher, OtherCallsAreAnsweredWhileTheMailProgramRuns) {
    // The mail program runs until the test opens and closes the pipe.
    fs::path release = dir_ / "release";
    // Opening a named pipe for reading blocks until someone opens it for writing. The script's cat
    // therefore hangs for as long as the test wants, without any sleep or timing.
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    fs::path mail = write_script("slow-mail", "cat '" + release.string() + "' >/dev/null\n");
    setenv("PARCORA_MAIL_PROGRAM", mail.c_str(), 1);

    std::mutex m;
    std::condition_variable cv;
    std::optional<std::string> mail_answer;
    // The callback refers to m, cv and mail_answer on this stack frame and runs on another thread,
    // so the test must not return before the answer has come.
    parcora::CommandCall call{"open_mail_with_attachments",
                              {{"to", "a@b.de"}, {"cc", nullptr}, {"subject", "s"}, {"body", "b"}, {"attachments", Json::array()}},
                              false,
                              [&](bool ok, std::string text) {
                                  std::lock_guard lock(m);
                                  mail_answer = (ok ? "ok " : "err ") + text;
                                  // Notifies with the lock held: the waiting test cannot go on,
                                  // and so cannot destroy cv, until the callback lets go of the
                                  // mutex.
                                  cv.notify_all();
                              }};
    // Returns while the mail program still waits: dispatch does not wait for it.
    ASSERT_TRUE(parcora::dispatch(call));

    // Answered on this thread while the mail program hangs. If the mail command held up the
    // dispatcher, the test would stop at one of these calls.
    Answer folder = call_command("downloads_dir");
    EXPECT_TRUE(folder.ok);
    {
        // The answer may be written by the other thread at any moment, so even this look needs the
        // lock. The scope ends it before the pipe is released, as the callback needs the same
        // mutex.
        std::lock_guard lock(m);
        EXPECT_FALSE(mail_answer) << "the mail call is still pending";
    }
    // Closing the only writer gives cat its end of file, so the script ends with status 0.
    close(open(release.c_str(), O_WRONLY));  // waits for the mail program to open the pipe
    std::unique_lock lock(m);
    // The condition covers an answer that arrived before this wait began; its notification is
    // already gone by then.
    cv.wait(lock, [&] { return mail_answer.has_value(); });
    EXPECT_EQ(*mail_answer, "ok null");
}

}  // namespace
