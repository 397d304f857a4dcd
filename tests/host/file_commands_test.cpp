// The file and folder commands against a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstddef>
#include <thread>

#include "command_env.h"
#include "file_commands.h"
#include "open_rule.h"
#include "written_files.h"
#include "user_folders.h"

using namespace parcora;

namespace {

// Runs the file and folder commands on real files in the fixture's fresh folder, some through the
// dispatcher to see the JSON answer, some by direct call to see the result value. Errors are
// compared by their full text, system error number included, so a change in the order of file
// system calls can show up as a different error. Several tests change something that belongs to
// the whole process, such as the umask, the working folder, a size limit or a signal handler. They
// put it back before the first ASSERT that could leave the test, so that later tests start clean.
class FileCommands : public CommandEnv {};

// Turns a text into the list form that the bytes argument takes. The loop variable is unsigned
// because a plain char above 127 may be negative, and a negative number is refused as a byte.
Json bytes_json(const std::string& s) {
    Json list = Json::array();
    for (unsigned char c : s) list.push_back(c);
    return list;
}

TEST_F(FileCommands, SavePdfCreatesFoldersAndAnswersThePathUnchanged) {
    // Three levels of folders are missing, and the name holds a space, which must come back as it
    // is and not escaped.
    std::string path = (dir_ / "a" / "b" / "c" / "stage 1.pdf").string();
    Answer a = call_command("save_pdf", {{"path", path}, {"bytes", bytes_json("%PDF-1")}});
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.text, json_string(path));
    EXPECT_EQ(read_text_file(path), "%PDF-1");
    EXPECT_EQ(fs::directory_iterator(dir_ / "a" / "b" / "c")->path().filename(), "stage 1.pdf")
        << "no temporary file is left beside the target";
}

TEST_F(FileCommands, SavePdfReplacesTheWholeFile) {
    fs::path p = dir_ / "m.json";
    write_text_file(p, "a much longer old content");
    ASSERT_TRUE(save_pdf(p.string(), Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(read_text_file(p), "new");
    // Saving no bytes is a valid write: it empties an existing file and, two lines on, creates a
    // new empty one.
    ASSERT_TRUE(save_pdf(p.string(), Bytes{}));
    EXPECT_EQ(fs::file_size(p), 0u);
    EXPECT_TRUE(save_pdf((dir_ / "fresh-empty").string(), Bytes{}));
    EXPECT_TRUE(fs::exists(dir_ / "fresh-empty"));
}

TEST_F(FileCommands, SavePdfKeepsTheFileModeOfAnExistingFile) {
    fs::path p = dir_ / "keep.pdf";
    write_text_file(p, "old");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // With this umask a newly created file could at most get mode 0600. The expected 0640
    // therefore shows that the old file's mode was carried over and not worked out afresh.
    mode_t saved = umask(077);  // the umask is for new files only
    bool written = save_pdf(p.string(), Bytes{'x'}).ok();
    // Comes before the ASSERT, which returns from the test on failure and would leave the strict
    // umask to the tests that follow.
    umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// How the child ended: with a true result, with a false one, killed on the umask call, or unable
// to install the filter.
enum class UmaskRun { Finished, BodyFailed, TouchedTheUmask, NoFilter };

// Runs body in a child process in which the umask system call ends the
// process, and tells how the child ended.
template <class Body>
UmaskRun run_without_the_umask(Body body) {
    // A child is needed because an installed filter cannot be taken off again and the forbidden
    // call ends the process. Files it writes remain for the parent to inspect, but changes to its
    // memory are lost.
    pid_t pid = fork();
    if (pid == 0) {
        // Loads the number of the system call and compares it with umask. On a match it goes on to
        // the next instruction, which kills the process; otherwise it skips that one and allows
        // the call.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        // Without the no-new-privileges flag an ordinary user may not install a filter. Status 3
        // is kept for this failure, so the body's own result uses 0 and 1.
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(3);
        // Uses _exit, so the child neither flushes the output buffers copied from the parent nor
        // runs its exit handlers.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The filter's kill shows up as death by a signal, so this is asked before the exit status,
    // which has a meaning only after a normal exit.
    if (WIFSIGNALED(status)) return UmaskRun::TouchedTheUmask;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    return code == 0 ? UmaskRun::Finished : code == 3 ? UmaskRun::NoFilter : UmaskRun::BodyFailed;
}

TEST_F(FileCommands, SavePdfGivesANewFileTheUmaskModeWithoutChangingTheUmask) {
    // The umask belongs to the whole process: changing it, even for a moment,
    // would give files that other threads create meanwhile the wrong mode.
    fs::path p = dir_ / "new.pdf";
    // Set in the parent, since the filtered child may no longer call umask; it inherits this value
    // through the fork. A new file asks for 0666, and 0666 without the bits of 027 gives 0640, the
    // mode expected below.
    mode_t saved = umask(027);
    UmaskRun run = run_without_the_umask([&] { return save_pdf(p.string(), Bytes{'x'}).ok(); });
    umask(saved);
    // Where no filter can be installed the body never ran, so there is no file to look at and the
    // test is skipped.
    if (run == UmaskRun::NoFilter) GTEST_SKIP() << "this system lets no process filter its system calls";
    ASSERT_NE(run, UmaskRun::TouchedTheUmask) << "save_pdf changed the process's umask";
    ASSERT_EQ(run, UmaskRun::Finished);
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileCommands, SavePdfWritesThroughALink) {
    fs::path real = dir_ / "real.pdf";
    write_text_file(real, "old");
    fs::create_symlink(real, dir_ / "link.pdf");
    ASSERT_TRUE(save_pdf((dir_ / "link.pdf").string(), Bytes{'n'}));
    // Renaming a finished file over the given name would pass the content check but turn the link
    // into a plain file, so both are checked.
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.pdf"));
    EXPECT_EQ(read_text_file(real), "n");
}

TEST_F(FileCommands, SavePdfThroughADanglingLinkCreatesItsTarget) {
    // Writing to a link writes what it points to, as opening it would: also
    // when that file does not exist yet. The link itself stays.
    fs::create_directories(dir_ / "sub");
    fs::create_symlink(dir_ / "absent.pdf", dir_ / "absolute-link.pdf");
    // A relative target counts from the folder that holds the link, not from the working folder;
    // the third link leads through this one.
    fs::create_symlink("sub/absent.pdf", dir_ / "relative-link.pdf");
    fs::create_symlink("relative-link.pdf", dir_ / "chained-link.pdf");
    struct Case {
        const char* name;
        fs::path link;
        fs::path target;
    } cases[] = {
        {"an absolute link", dir_ / "absolute-link.pdf", dir_ / "absent.pdf"},
        {"a link relative to its folder", dir_ / "relative-link.pdf", dir_ / "sub" / "absent.pdf"},
        {"a link to a link", dir_ / "chained-link.pdf", dir_ / "sub" / "absent.pdf"},
    };
    for (auto& c : cases) {
        // Each case writes its own name. The last two share a target, so the content tells which
        // write arrived last.
        std::string content = c.name;
        Answer a = call_command("save_pdf", {{"path", c.link.string()}, {"bytes", bytes_json(content)}});
        // The answer repeats the path that was given, not the file that the link led to.
        EXPECT_EQ(a.text, json_string(c.link.string())) << c.name;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(read_text_file(c.target), content) << c.name;
    }

    // A link into a folder that does not exist fails as opening it would, and
    // so does a loop of links; the links stay as they were.
    fs::create_symlink(dir_ / "nowhere" / "a.pdf", dir_ / "lost-link.pdf");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    // Missing folders on the given path are created, but not those on the way to a link's target:
    // nowhere stays absent.
    EXPECT_EQ(call_command("save_pdf", {{"path", (dir_ / "lost-link.pdf").string()}, {"bytes", {1}}}).text,
              "\"IO error: No such file or directory (os error 2)\"");
    EXPECT_EQ(call_command("save_pdf", {{"path", (dir_ / "loop-a").string()}, {"bytes", {1}}}).text,
              "\"IO error: Too many levels of symbolic links (os error 40)\"");
    EXPECT_TRUE(fs::is_symlink(dir_ / "lost-link.pdf"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST_F(FileCommands, SavePdfToABareNameWritesIntoTheWorkingFolder) {
    fs::path before = fs::current_path();
    // A bare name has no parent folder to create, and its place depends on the working folder.
    // That folder belongs to the process, so it is restored before the first ASSERT.
    fs::current_path(dir_);
    auto r = save_pdf("bare.pdf", Bytes{'b'});
    fs::current_path(before);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value(), "bare.pdf");
    EXPECT_EQ(read_text_file(dir_ / "bare.pdf"), "b");
}

TEST_F(FileCommands, SavePdfFailuresWriteNothing) {
    write_text_file(dir_ / "plain-file", "x");
    // The error depends on where the obstacle is. With plain-file as the direct parent, creating
    // that folder finds the name taken (17); one level further up, the path cannot be walked at
    // all (20). A folder as the target itself gives 21.
    struct Case {
        const char* name;
        fs::path path;
        const char* expected;
    } cases[] = {
        {"a file in place of the parent folder", dir_ / "plain-file" / "a.pdf", "\"IO error: File exists (os error 17)\""},
        {"a file in place of a folder higher up", dir_ / "plain-file" / "sub" / "a.pdf",
         "\"IO error: Not a directory (os error 20)\""},
        {"a folder in place of the file", dir_, "\"IO error: Is a directory (os error 21)\""},
    };
    for (auto& c : cases) {
        Answer a = call_command("save_pdf", {{"path", c.path.string()}, {"bytes", {1}}});
        EXPECT_FALSE(a.ok) << c.name;
        EXPECT_EQ(a.text, c.expected) << c.name;
    }
    EXPECT_EQ(read_text_file(dir_ / "plain-file"), "x");
    int entries = 0;
    // A name that starts with a dot adds 100 and others add 1. Only home and plain-file should be
    // there, which gives 2; a hidden leftover would make it 102.
    for (auto& e : fs::directory_iterator(dir_)) entries += e.path().filename().string().starts_with(".") ? 100 : 1;
    EXPECT_EQ(entries, 2) << "only home and plain-file: no temporary file left";
}

TEST_F(FileCommands, AFailedOverwriteKeepsTheOldFile) {
    // A file-size limit makes the write fail midway, as a full disk would.
    fs::path p = dir_ / "old.pdf";
    write_text_file(p, "precious");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The new content is 24 bytes long, so the write breaks off after 4. Just the soft limit is
    // lowered, because an ordinary process could not raise the hard one again.
    small.rlim_cur = 4;
    // Going over the limit also sends SIGXFSZ, which ends the process by default. Ignored, it
    // leaves the write to fail with error 27.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Answer a = call_command("save_pdf", {{"path", p.string()}, {"bytes", bytes_json("a new and longer content")}});
    // Limit and handler are put back before the checks, since a failure report written to a file
    // would run into the limit as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(a.text, "\"IO error: File too large (os error 27)\"");
    EXPECT_EQ(read_text_file(p), "precious");
    // The two entries are home and old.pdf.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary file left";
    // The file exists, but it was put there by the test's helper. A save that failed must not make
    // it openable.
    EXPECT_FALSE(open_target_admitted(p.string()));
}

TEST_F(FileCommands, WrittenFilesAndTheirFoldersBecomeOpenable) {
    std::string path = (dir_ / "out" / "sheet.pdf").string();
    // Refused before the save and admitted after it, so admission comes from the write and not
    // from the form of the path. The containing folder is admitted along with the file.
    EXPECT_FALSE(open_target_admitted(path));
    ASSERT_TRUE(call_command("save_pdf", {{"path", path}, {"bytes", {1}}}).ok);
    EXPECT_TRUE(open_target_admitted(path));
    EXPECT_TRUE(open_target_admitted((dir_ / "out").string()));
    // A failed write adds nothing.
    std::string failed = (dir_ / "out").string();  // a folder: the write fails
    // Here sheet.pdf, a file, stands where a folder is needed, so the save fails and its path must
    // stay refused.
    Answer a = call_command("save_pdf", {{"path", failed + "/sheet.pdf/x.pdf"}, {"bytes", {1}}});
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(open_target_admitted(failed + "/sheet.pdf/x.pdf"));
}

TEST_F(FileCommands, ReadFileBytesGivesBackWhatWasWritten) {
    Bytes all;
    // 3 × 65536 + 7 is 196615 bytes, more than one buffer of 64 KiB and no multiple of it, so a
    // reader that works in blocks has to handle a short last one. The factor 31 is odd, so all
    // byte values occur.
    for (int i = 0; i < 3 * 65536 + 7; ++i) all.push_back(static_cast<std::uint8_t>(i * 31));
    std::string path = (dir_ / "big.bin").string();
    ASSERT_TRUE(save_pdf(path, all));
    auto r = read_file_bytes(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value(), all);
    auto missing = read_file_bytes((dir_ / "none").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "IO error: No such file or directory (os error 2)");
    auto folder = read_file_bytes(dir_.string());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().text(), "IO error: Is a directory (os error 21)");
}

TEST_F(FileCommands, ReadFileBytesReadsOnlyRegularFiles) {
    fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer that hands over "abc" to whoever opens the pipe for reading.
    std::thread writer([&] {
        // Blocks until a reader opens the pipe. If the command refuses without opening it, that
        // reader is the non-blocking open further down, which returns at once even when no writer
        // is there.
        int fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) {
            (void)!write(fd, "abc", 3);
            close(fd);
        }
    });
    auto piped = read_file_bytes(fifo.string());
    // Let the writer finish when the command did not open the pipe itself.
    int unblock = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // The read end stays open until the writer is done; closing it earlier could make the write
    // fail with SIGPIPE and end the test process. The join also has to precede the ASSERT, because
    // destroying a thread that was not joined ends the program.
    writer.join();
    close(unblock);
    ASSERT_FALSE(piped) << "a named pipe is refused before it is opened";
    EXPECT_EQ(piped.error().text(), "IO error: not a regular file");

    fs::create_symlink("/dev/null", dir_ / "to-null");
    // The link may be made before its target; plain is written on the next line. Its single letter
    // p is byte 112, the answer expected below.
    fs::create_symlink(dir_ / "plain", dir_ / "to-plain");
    write_text_file(dir_ / "plain", "p");
    struct Case {
        const char* name;
        fs::path path;
        const char* expected;  // JSON text of the answer
    } cases[] = {
        {"a device", "/dev/null", "\"IO error: not a regular file\""},
        {"a link to a device", dir_ / "to-null", "\"IO error: not a regular file\""},
        {"a folder", dir_, "\"IO error: Is a directory (os error 21)\""},
        {"a link to a regular file", dir_ / "to-plain", "[112]"},
    };
    for (auto& c : cases) EXPECT_EQ(call_command("read_file_bytes", {{"path", c.path.string()}}).text, c.expected) << c.name;
}

TEST_F(FileCommands, APathWithANulIsRefusedBeforeTheFileSystemIsTouched) {
    // Built by length, because a C string would end at the NUL and add nothing.
    const std::string nul(1, '\0');
    const std::string refusal = "\"IO error: file name contained an unexpected NUL byte\"";
    write_text_file(dir_ / "r.txt", "secret");
    // A system call would stop at the NUL and open r.txt, so a path that looks like it ends in
    // .secret would yield another file's content.
    EXPECT_EQ(call_command("read_file_bytes", {{"path", (dir_ / "r.txt").string() + nul + ".secret"}}).text, refusal);

    // The NUL sits in the folder part here: cut off there, the path would create the folder new.
    // The next call has it in the file name, where a.pdf would be the file written.
    EXPECT_EQ(call_command("save_pdf", {{"path", (dir_ / "new").string() + nul + "x/a.pdf"}, {"bytes", {1}}}).text,
              refusal);
    EXPECT_FALSE(fs::exists(dir_ / "new")) << "no folder is created";
    EXPECT_EQ(call_command("save_pdf", {{"path", (dir_ / "a.pdf").string() + nul + ".x"}, {"bytes", {1}}}).text,
              refusal);
    EXPECT_FALSE(fs::exists(dir_ / "a.pdf"));
    EXPECT_FALSE(open_target_admitted((dir_ / "a.pdf").string() + nul + ".x"));
}

TEST_F(FileCommands, DownloadsFolderFromUserDirsElseHome) {
    // No user-dirs file: $HOME/Downloads, created.
    EXPECT_EQ(call_command("downloads_dir").text, json_string((home_ / "Downloads").string()));
    EXPECT_TRUE(fs::is_directory(home_ / "Downloads"));

    // The user-dirs file of the config home names another folder.
    write_text_file(home_ / ".config" / "user-dirs.dirs",
                    "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Herunter geladen\"\n");
    // The folder is looked up anew at each call, so the file written a moment ago already counts.
    EXPECT_EQ(call_command("downloads_dir").text, json_string((home_ / "Herunter geladen").string()));
    EXPECT_TRUE(fs::is_directory(home_ / "Herunter geladen"));

    // XDG_CONFIG_HOME moves the file; an absolute folder is taken as it is.
    setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    // Neither dl nor x exists, so the answer depends on both levels being created.
    write_text_file(dir_ / "cfg" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + (dir_ / "dl" / "x").string() + "\"\n");
    EXPECT_EQ(call_command("downloads_dir").text, json_string((dir_ / "dl" / "x").string()));

    // A folder that cannot be created.
    write_text_file(dir_ / "cfg" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/.config/user-dirs.dirs\"\n");
    // Names a folder below the user-dirs file itself. A file cannot hold a folder, so creating it
    // fails with error 20, and the command reports that and does not fall back to Downloads.
    write_text_file(dir_ / "cfg" / "user-dirs.dirs",
                    "XDG_DOWNLOAD_DIR=\"" + (dir_ / "cfg" / "user-dirs.dirs" / "dl").string() + "\"\n");
    EXPECT_EQ(call_command("downloads_dir").text, "\"IO error: Not a directory (os error 20)\"");
}

TEST_F(FileCommands, DownloadsFolderWithoutAnyKnownFolder) {
    unsetenv("HOME");
    EXPECT_EQ(call_command("downloads_dir").text, "\"App data directory not found\"");
    // A relative HOME counts as none; otherwise the result would depend on the working folder.
    setenv("HOME", "relative/home", 1);
    EXPECT_EQ(call_command("downloads_dir").text, "\"App data directory not found\"");
}

TEST(UserDirs, ReadsTheNamedLine) {
    std::optional<std::string> home = "/home/u";
    // A space around the equals sign is accepted and a trailing slash dropped. $HOME is replaced
    // only as a whole name, so $HOMEx gives nothing, as does a relative folder. Of two matching
    // lines the last one wins.
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", "/home/u/Downloads"},
        {"  XDG_DOWNLOAD_DIR = \"/data/dl/\"", "/data/dl"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/with \\\"quote\\\"\"", "/home/u/with \"quote\""},
        {"XDG_DOWNLOAD_DIR=\"relative\"", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"$HOMEx\"", std::nullopt},
        {"#XDG_DOWNLOAD_DIR=\"/x\"", std::nullopt},
        {"XDG_DOWNLOADS_DIR=\"/x\"", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"/a\"\nXDG_DOWNLOAD_DIR=\"/b\"", "/b"},
    };
    for (auto& c : cases) EXPECT_EQ(parse_user_dirs(c.text, "DOWNLOAD", home), c.expected) << c.text;
    // Without a known home a value that starts with $HOME cannot be completed, so the result is
    // none and not /D.
    EXPECT_EQ(parse_user_dirs("XDG_DOWNLOAD_DIR=\"$HOME/D\"", "DOWNLOAD", std::nullopt), std::nullopt);
}

TEST_F(FileCommands, TempFolderEndsWithASeparator) {
    // SetUp cleared TMPDIR, so this is the default. A separator is added to /var/tmp but not
    // doubled on /nowhere/x/.
    EXPECT_EQ(call_command("temp_dir").text, "\"/tmp/\"");
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(call_command("temp_dir").text, "\"/var/tmp/\"");
    setenv("TMPDIR", "/nowhere/x/", 1);
    EXPECT_EQ(call_command("temp_dir").text, "\"/nowhere/x/\"") << "neither created nor tested";
    EXPECT_FALSE(fs::exists("/nowhere"));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(call_command("app_version").text, "\"0.8.0\"");
}

}  // namespace
