// Measures the match commands on a large library.db: saves 1,000 matches of
// 200 KB each, lists them, loads each once, and times the same list query in
// the sqlite3 shell on the same file for comparison.
//
//   parcora-bench-store [COUNT] [KILOBYTES]
//
// Runs in a fresh temporary XDG data home, which it removes at the end.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "call_message.h"
#include "store/db_commands.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A match-like JSON text of about `bytes` bytes, different for every match.
std::string match_data(int n, size_t bytes) {
    std::string out = "{\"id\":\"match-" + std::to_string(n) + "\",\"stages\":[";
    unsigned seed = 2166136261u ^ static_cast<unsigned>(n);
    while (out.size() + 64 < bytes) {
        seed = seed * 16777619u + 12345u;
        out += "{\"x\":" + std::to_string(seed % 10000) + ",\"y\":" + std::to_string((seed >> 8) % 10000) +
               ",\"kind\":\"target\"},";
    }
    out.back() = ']';
    out += '}';
    return out;
}

// Runs the sqlite3 shell on the query with its output thrown away; gives the
// wall time in ms, or a negative number when the shell could not run.
double time_shell(const std::string& db, const std::string& sql) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"sqlite3", db, sql};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = ms_since(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

bool check(bool ok, const char* what, const std::string& error) {
    if (!ok) std::fprintf(stderr, "%s failed: %s\n", what, error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const size_t kilobytes = argc > 2 ? static_cast<size_t>(std::atoi(argv[2])) : 200;
    if (count <= 0 || kilobytes == 0) {
        std::fprintf(stderr, "usage: parcora-bench-store [COUNT] [KILOBYTES]\n");
        return 2;
    }

    char pattern[] = "/tmp/parcora-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path home = pattern;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string db = (home / "Parcora" / "library.db").string();
    int exit_code = 0;

    std::vector<std::string> ids;
    std::vector<double> save_ms, load_ms, list_ms, list_dump_ms, shell_ms, shell_start_ms;
    size_t listed = 0, answer_bytes = 0;
    for (int i = 0; i < count && exit_code == 0; ++i) {
        ids.push_back("match-" + std::to_string(i));
        const std::string data = match_data(i, kilobytes * 1024);
        const auto start = Clock::now();
        auto saved = parcora::match_save(ids.back(), "Match " + std::to_string(i), data);
        save_ms.push_back(ms_since(start));
        if (!check(saved.ok(), "match_save", saved.ok() ? "" : saved.error().text())) exit_code = 1;
    }
    for (int run = 0; run < 5 && exit_code == 0; ++run) {
        const auto start = Clock::now();
        auto list = parcora::match_list();
        list_ms.push_back(ms_since(start));
        if (!check(list.ok(), "match_list", list.ok() ? "" : list.error().text())) {
            exit_code = 1;
            break;
        }
        // The answer as the bridge sends it.
        answer_bytes = parcora::json_text(list.value()).size();
        list_dump_ms.push_back(ms_since(start));
        listed = list.value().size();
    }
    for (size_t i = 0; i < ids.size() && exit_code == 0; ++i) {
        const auto start = Clock::now();
        auto loaded = parcora::match_load(ids[i]);
        load_ms.push_back(ms_since(start));
        if (!check(loaded.ok(), "match_load", loaded.ok() ? "" : loaded.error().text())) exit_code = 1;
    }
    for (int run = 0; run < 5 && exit_code == 0; ++run) {
        const double t = time_shell(db, "SELECT id, name, updated_at FROM matches ORDER BY updated_at DESC");
        if (t < 0) {
            std::fprintf(stderr, "the sqlite3 shell could not run the list query\n");
            break;
        }
        shell_ms.push_back(t);
        // The shell's own start and opening of the file, for comparison.
        shell_start_ms.push_back(time_shell(db, "SELECT 1"));
    }

    if (exit_code == 0) {
        double total_save = 0, total_load = 0;
        for (double t : save_ms) total_save += t;
        for (double t : load_ms) total_load += t;
        std::error_code ec;
        const auto file_size = std::filesystem::file_size(db, ec);
        std::printf("matches: %d of %zu KB, library.db %.1f MB\n", count, kilobytes, file_size / 1048576.0);
        std::printf("match_save: %.3f ms median, %.3f ms max, %.0f ms total\n", median(save_ms),
                    *std::max_element(save_ms.begin(), save_ms.end()), total_save);
        std::printf("match_list: %.3f ms median of %zu runs (%.3f ms with the JSON answer of %zu bytes), %zu rows\n",
                    median(list_ms), list_ms.size(), median(list_dump_ms), answer_bytes, listed);
        std::printf("match_load: %.3f ms median, %.3f ms max, %.0f ms total\n", median(load_ms),
                    *std::max_element(load_ms.begin(), load_ms.end()), total_load);
        if (!shell_ms.empty())
            std::printf("sqlite3 shell, same list query on the same file: %.3f ms median of %zu runs (process included; \"SELECT 1\" takes %.3f ms)\n",
                        median(shell_ms), shell_ms.size(), median(shell_start_ms));
    }
    std::filesystem::remove_all(home);
    return exit_code;
}
