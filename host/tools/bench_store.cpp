// Measures the match commands on a large library.db: saves 1,000 matches of
// 200 KB each, lists them, loads each once. Beside the saves and loads, the
// sqlite3 shell does the same work on the same schema in a file of its own:
// per command it opens the file, applies the schema, runs the statement and
// closes the file again, as every host command does. Host and shell take turns
// in rounds, so a change of the machine's load falls on both.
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
#include <fstream>
#include <string>
#include <vector>

#include "json.h"
#include "store/db_commands.h"
#include "store/sqlite.h"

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

// Runs the sqlite3 shell with these arguments, its input read from `input` and
// its output thrown away. Gives the wall time in ms, or a negative number when
// the shell could not run or failed.
double time_shell(std::vector<std::string> args, const std::string& input = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), "sqlite3");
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

// A text as an SQL literal: in single quotes, each quote inside doubled.
std::string sql_text(const std::string& text) {
    std::string out = "'";
    out.reserve(text.size() + 2);
    for (std::size_t at = 0;;) {
        const std::size_t quote = text.find('\'', at);
        out.append(text, at, quote == std::string::npos ? std::string::npos : quote + 1 - at);
        if (quote == std::string::npos) break;
        out += '\'';
        at = quote + 1;
    }
    return out + "'";
}

// The schema batch as the host applies it, made again from the tables that the
// host created in `db` (the engine keeps their text without "IF NOT EXISTS").
std::string schema_batch(const std::string& db) {
    auto conn = parcora::sqlite::Connection::open(db, 5000);
    if (!conn) return "";
    auto stmt = conn.value().prepare("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    if (!stmt) return "";
    std::string batch;
    const std::string create = "CREATE TABLE";
    for (auto step = stmt.value().step(); step && step.value() == parcora::sqlite::Statement::Step::Row;
         step = stmt.value().step()) {
        std::string sql;
        if (!stmt.value().read_text(0, sql) || sql.rfind(create, 0) != 0) return "";
        batch += create + " IF NOT EXISTS" + sql.substr(create.size()) + ";\n";
    }
    return batch;
}

// How many rows the matches table of `db` holds, or -1 when it cannot be read.
int stored_matches(const std::string& db) {
    auto conn = parcora::sqlite::Connection::open(db, 5000);
    if (!conn) return -1;
    auto stmt = conn.value().prepare("SELECT count(*) FROM matches");
    double rows = -1;
    if (!stmt || !stmt.value().step() || !stmt.value().read_number(0, rows)) return -1;
    return static_cast<int>(rows);
}

// The shell's part of one round: each statement in a command of its own, that
// is an opening of `db`, foreign keys and busy timeout as the host sets them,
// the schema and the statement; the next opening closes the file again. The
// shell's own start is timed alone (an empty script) and taken off, as the
// host's figures hold no process start either. Gives the time of the commands.
double time_shell_commands(const std::string& db, const std::string& schema, const std::vector<std::string>& statements,
                           const std::string& script) {
    auto write_script = [&](const std::vector<std::string>& commands) {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        for (const std::string& statement : commands)
            out << ".open " << sql_text(db) << "\nPRAGMA foreign_keys = ON;\n.timeout 5000\n" << schema << statement
                << ";\n";
        out << ".open :memory:\n";
        return bool(out);
    };
    if (!write_script({})) return -1;
    const double start = time_shell({"-batch", "-bail"}, script);
    if (start < 0 || !write_script(statements)) return -1;
    const double all = time_shell({"-batch", "-bail"}, script);
    return all < 0 ? -1 : std::max(0.0, all - start);
}

// Host and shell side by side: the median over the rounds of the mean time of
// one command, and their ratio.
struct SideBySide {
    std::vector<double> host_ms, shell_ms;  // per round, mean of one command
};

void print_side_by_side(const char* command, const SideBySide& r, size_t per_round) {
    const double host = median(r.host_ms), shell = median(r.shell_ms);
    std::printf("%s beside the sqlite3 shell: host %.3f ms, shell %.3f ms per command, %.2f x "
                "(median of %zu rounds of %zu commands each, taking turns)\n",
                command, host, shell, host / shell, r.host_ms.size(), per_round);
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

    const std::string shell_db = (home / "Parcora" / "shell.db").string();
    const std::string script = (home / "shell-commands.sql").string();
    const int rounds = std::min(count, 10);
    const int per_round = (count + rounds - 1) / rounds;
    std::string schema;

    std::vector<std::string> ids;
    std::vector<double> save_ms, load_ms, list_ms, list_dump_ms, shell_ms, shell_start_ms;
    SideBySide saves, loads;
    size_t listed = 0, answer_bytes = 0;
    for (int first = 0; first < count && exit_code == 0; first += per_round) {
        const int last = std::min(count, first + per_round);
        double host_total = 0;
        std::vector<std::string> statements;
        for (int i = first; i < last && exit_code == 0; ++i) {
            ids.push_back("match-" + std::to_string(i));
            const std::string name = "Match " + std::to_string(i);
            const std::string data = match_data(i, kilobytes * 1024);
            const auto start = Clock::now();
            auto saved = parcora::match_save(ids.back(), name, data);
            save_ms.push_back(ms_since(start));
            host_total += save_ms.back();
            if (!check(saved.ok(), "match_save", saved.ok() ? "" : saved.error().text())) exit_code = 1;
            const std::string now = std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
            statements.push_back("INSERT OR REPLACE INTO matches (id, name, data, updated_at) VALUES (" +
                                 sql_text(ids.back()) + ", " + sql_text(name) + ", " + sql_text(data) + ", " +
                                 sql_text(now) + ")");
        }
        if (schema.empty()) schema = schema_batch(db);
        const double shell = schema.empty() ? -1 : time_shell_commands(shell_db, schema, statements, script);
        if (exit_code == 0 && !check(shell >= 0, "the sqlite3 shell's saves", script)) exit_code = 1;
        saves.host_ms.push_back(host_total / (last - first));
        saves.shell_ms.push_back(shell / (last - first));
    }
    if (exit_code == 0 && !check(stored_matches(shell_db) == count, "the sqlite3 shell's saves", "not every match stored"))
        exit_code = 1;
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
    for (size_t first = 0; first < ids.size() && exit_code == 0; first += per_round) {
        const size_t last = std::min(ids.size(), first + per_round);
        double host_total = 0;
        std::vector<std::string> statements;
        for (size_t i = first; i < last && exit_code == 0; ++i) {
            const auto start = Clock::now();
            auto loaded = parcora::match_load(ids[i]);
            load_ms.push_back(ms_since(start));
            host_total += load_ms.back();
            if (!check(loaded.ok(), "match_load", loaded.ok() ? "" : loaded.error().text())) exit_code = 1;
            statements.push_back("SELECT data FROM matches WHERE id = " + sql_text(ids[i]));
        }
        const double shell = time_shell_commands(shell_db, schema, statements, script);
        if (exit_code == 0 && !check(shell >= 0, "the sqlite3 shell's loads", script)) exit_code = 1;
        loads.host_ms.push_back(host_total / double(last - first));
        loads.shell_ms.push_back(shell / double(last - first));
    }
    for (int run = 0; run < 5 && exit_code == 0; ++run) {
        const double t = time_shell({db, "SELECT id, name, updated_at FROM matches ORDER BY updated_at DESC"});
        if (t < 0) {
            std::fprintf(stderr, "the sqlite3 shell could not run the list query\n");
            break;
        }
        shell_ms.push_back(t);
        // The shell's own start and opening of the file, for comparison.
        shell_start_ms.push_back(time_shell({db, "SELECT 1"}));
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
        print_side_by_side("match_save", saves, size_t(per_round));
        print_side_by_side("match_load", loads, size_t(per_round));
        if (!shell_ms.empty())
            std::printf("sqlite3 shell, same list query on the same file: %.3f ms median of %zu runs (process included; \"SELECT 1\" takes %.3f ms)\n",
                        median(shell_ms), shell_ms.size(), median(shell_start_ms));
    }
    std::filesystem::remove_all(home);
    return exit_code;
}
