// Test support for the host commands: a fresh folder per test with its own
// HOME, XDG folders and temporary folder; a synchronous call of the
// dispatcher; and a run of the parcora-dispatch tool.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dispatcher.h"

namespace fs = std::filesystem;

struct Answer {
    bool handled = false;
    bool ok = false;
    std::string text;  // the JSON text of the value or of the error string
};

// Dispatches one call and waits for its answer, which the mail command sends
// from its own thread.
inline Answer call_command(const std::string& name, parcora::Json args = parcora::Json::object(),
                           bool raw_body = false) {
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        Answer a;
    };
    auto shared = std::make_shared<Shared>();
    parcora::CommandCall call{name, std::move(args), raw_body, [shared](bool ok, std::string text) {
                                  std::lock_guard lock(shared->m);
                                  shared->a.ok = ok;
                                  shared->a.text = std::move(text);
                                  shared->done = true;
                                  shared->cv.notify_all();
                              }};
    bool handled = parcora::dispatch(call);
    std::unique_lock lock(shared->m);
    if (handled) shared->cv.wait(lock, [&] { return shared->done; });
    Answer a = shared->a;
    a.handled = handled;
    return a;
}

inline std::string json_string(const std::string& s) { return parcora::Json(s).dump(); }

inline std::string read_text_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_text_file(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A fresh folder per test, with HOME inside it and no XDG settings or mail
// program of the machine leaking in.
class CommandEnv : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVars) {
            const char* v = getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        char pattern[] = "/tmp/parcora-cmds-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        home_ = dir_ / "home";
        fs::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    }

    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
            else unsetenv(kVars[i]);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A shell script standing in for a program, made executable.
    fs::path write_script(const std::string& name, const std::string& body) {
        fs::path p = dir_ / name;
        write_text_file(p, "#!/bin/sh\n" + body);
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }

    static constexpr const char* kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR",
                                            "PARCORA_MAIL_PROGRAM"};
    fs::path dir_, home_;
    std::vector<std::optional<std::string>> saved_;
};

struct ToolRun {
    int status;
    std::string out;  // standard output without its final line end
    std::string err;  // standard error as written
};

// Runs parcora-dispatch with the given arguments in this process's environment,
// with input as its standard input; gives its exit status (-1 when it did not
// exit) and what it wrote.
inline ToolRun run_dispatch_tool(const std::vector<std::string>& args, const std::string& input = "") {
    int fds[2];
    if (pipe(fds) != 0) return {-1, "", "pipe failed"};
    FILE* in = tmpfile();
    fwrite(input.data(), 1, input.size(), in);
    fflush(in);
    rewind(in);
    FILE* err = tmpfile();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), 0);
        dup2(fds[1], 1);
        dup2(fileno(err), 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv{const_cast<char*>("parcora-dispatch")};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PARCORA_DISPATCH_PATH, argv.data());
        _exit(127);
    }
    close(fds[1]);
    fclose(in);
    std::string out;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    std::string err_text;
    rewind(err);
    for (int c; (c = fgetc(err)) != EOF;) err_text.push_back(static_cast<char>(c));
    fclose(err);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err_text};
}
