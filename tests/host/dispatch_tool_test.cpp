// The whole command path through the parcora-dispatch tool.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "command_env.h"

namespace {

// Runs the built tool as a separate process, so arguments, standard input, both output streams and
// the exit status are checked together. The fixture's variables reach the tool because the child
// inherits this process's environment. Status 0 goes with a value and 1 with a command's error,
// both as JSON on standard output; status 2 means the call could not be read, with the reason on
// standard error. The last test forks by itself, since it has to limit the child's memory before
// the tool starts.
class DispatchTool : public CommandEnv {};

TEST_F(DispatchTool, AnswersAndExitStatus) {
    // The folder sub does not exist yet, so the save has to create it. The four bytes are the text
    // %PDF, read back by a second process.
    std::string path = (dir_ / "sub" / "a.pdf").string();
    ToolRun saved = run_dispatch_tool({"save_pdf", "{\"path\":" + json_string(path) + ",\"bytes\":[37,80,68,70]}"});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, json_string(path));
    ToolRun read = run_dispatch_tool({"read_file_bytes", "{\"path\":" + json_string(path) + "}"});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "[37,80,68,70]");
    EXPECT_EQ(run_dispatch_tool({"app_version"}).out, "\"0.8.0\"");

    ToolRun unknown = run_dispatch_tool({"App_version"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "\"Command App_version not found\"");
    ToolRun bad = run_dispatch_tool({"save_pdf", "{\"path\":\"x\",\"bytes\":[1,256]}"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "\"invalid args `bytes` for command `save_pdf`: invalid value: integer `256`, expected u8\"");
    // The relative path would land in the working folder, outside the fixture's folder, so it is
    // looked up there.
    EXPECT_FALSE(fs::exists("x"));

    // A list of small numbers crosses as a byte run; a text list names its first element.
    ToolRun numbers = run_dispatch_tool(
        {"open_mail_with_attachments", R"({"to":"a","subject":"s","body":"b","attachments":[1,2]})"});
    EXPECT_EQ(numbers.status, 1);
    EXPECT_EQ(numbers.out,
              "\"invalid args `attachments` for command `open_mail_with_attachments`: invalid type: integer `1`, "
              "expected a string\"");
}

TEST_F(DispatchTool, ArgumentsThatAreNoJsonEndWithExitStatusTwo) {
    // Offsets count from 0. In {path:1} the brace is at 0 and the bare word at 1; the second text
    // is 11 characters long, so offset 11 is its end.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {"no JSON", {"app_version", "{path:1}"}, "malformed call message at offset 1: expected a key\n"},
        {"cut short", {"save_pdf", "{\"path\":\"a\""}, "malformed call message at offset 11: unterminated object\n"},
        {"no command", {}, "usage: parcora-dispatch NAME [JSON-ARGS]\n"},
    };
    for (auto& c : cases) {
        ToolRun r = run_dispatch_tool(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

TEST_F(DispatchTool, ANameThatIsNoUtf8IsNotFound) {
    // The byte 0xFF cannot occur in UTF-8. The answer must still be valid JSON text, so the name
    // comes back with U+FFFD (EF BF BD) in its place.
    ToolRun r = run_dispatch_tool({"app\xFFversion"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\"Command app\xEF\xBF\xBDversion not found\"");
}

TEST_F(DispatchTool, WaitsForTheMailAnswer) {
    // The tool prints only what the mail command's own thread answered.
    fs::path mail = write_script("mail", "echo refused >&2; exit 4\n");
    setenv("PARCORA_MAIL_PROGRAM", mail.c_str(), 1);
    ToolRun r = run_dispatch_tool(
        {"open_mail_with_attachments", R"({"to":"a@b.de","subject":"s","body":"b","attachments":[]})"});
    EXPECT_EQ(r.status, 1);
    // Joins the script's exit status with its standard error, without the line end that echo
    // wrote.
    EXPECT_EQ(r.out, "\"Mail-Open failed: the mail program ended with exit status 4: refused\"");
}

TEST_F(DispatchTool, AMebibyteCrossesUnchanged) {
    std::string list = "[";
    // Since 7 is odd, i * 7 modulo 256 runs through all 256 byte values in each stretch of 256, so
    // numbers of one, two and three digits all occur.
    for (int i = 0; i < 1 << 20; ++i) list += (i ? "," : "") + std::to_string((i * 7u) & 255);
    list += "]";
    std::string path = (dir_ / "big.pdf").string();
    // The list is about 3.7 million characters, more than Linux accepts as a single argument, so
    // "-" stands in the argument's place and the JSON goes in through standard input.
    ToolRun saved = run_dispatch_tool({"save_pdf", "-"}, "{\"path\":" + json_string(path) + ",\"bytes\":" + list + "}");
    ToolRun read = run_dispatch_tool({"read_file_bytes", "{\"path\":" + json_string(path) + "}"});
    EXPECT_EQ(saved.status, 0) << saved.out;
    EXPECT_EQ(fs::file_size(path), 1u << 20);
    // A bare comparison, because EXPECT_EQ would print both lists on a failure.
    EXPECT_TRUE(read.out == list) << "the byte list comes back as it went";
}

}  // namespace

namespace {

TEST_F(DispatchTool, AFileTooLargeForMemoryIsAnIoError) {
    fs::path big = dir_ / "big.bin";
    { std::ofstream(big).flush(); }
    // Growing the file writes no data; the added part reads as zeros. Each zero becomes "0,", two
    // characters, so bytes and text together come to about 192 MiB against the limit of 160 MiB
    // below.
    fs::resize_file(big, 64u << 20);  // its byte list would need about 128 MB of text
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        struct rlimit limit{160u << 20, 160u << 20};
        // Set between fork and exec: the limit survives the exec and binds the tool, while the
        // test process keeps its own.
        setrlimit(RLIMIT_AS, &limit);
        dup2(fds[1], 1);
        close(fds[0]);
        std::string args = "{\"path\":" + json_string(big.string()) + "}";
        execl(PARCORA_DISPATCH_PATH, "parcora-dispatch", "read_file_bytes", args.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The read loop sees the end of the pipe only once no writer is left, this process's own copy
    // included.
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The pipe is read directly here, so the final line end is still there.
    EXPECT_EQ(text, "\"IO error: Cannot allocate memory (os error 12)\"\n");
}

}  // namespace
