// A fresh XDG data home per test, so library.db starts out missing; direct
// access to the file for rows the host itself would never write; and a run of
// one command through the parcora-dispatch tool.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

class TempDataHome : public ::testing::Test {
protected:
    void SetUp() override {
        saved_xdg_ = saved("XDG_DATA_HOME");
        saved_home_ = saved("HOME");
        char pattern[] = "/tmp/parcora-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }

    void TearDown() override {
        restore("XDG_DATA_HOME", saved_xdg_);
        restore("HOME", saved_home_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path db_path() const { return dir_ / "Parcora" / "library.db"; }

    // Runs SQL on the file through a connection of its own, without the host's
    // settings (no foreign keys), as another program would.
    void raw_exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    std::filesystem::path dir_;

private:
    static std::optional<std::string> saved(const char* name) {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> saved_xdg_, saved_home_;
};

// Runs one command through the parcora-dispatch tool, in this process's
// environment. Gives its exit status and its output without the final line end.
struct DispatchRun {
    int status;
    std::string out;
};

inline DispatchRun run_dispatch(const std::string& name, const std::string& args_json) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl(PARCORA_DISPATCH_PATH, "parcora-dispatch", name.c_str(), args_json.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
