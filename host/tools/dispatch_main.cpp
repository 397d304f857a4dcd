// parcora-dispatch NAME [JSON-ARGS]: runs one host command through the host's
// dispatcher and prints its answer: the JSON value (exit 0) or the JSON error
// string (exit 1). JSON-ARGS that are no JSON, or a wrong number of arguments,
// end it with exit 2 and the reason on standard error; no command runs then.
// JSON-ARGS "-" reads the record from standard input (a large byte list does
// not fit on a command line). For tests and developers; the program itself
// never runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <variant>

#include "app_error.h"
#include "call_message.h"
#include "dispatcher.h"

namespace {

// All of standard input, read in large blocks: an argument record with a
// byte list runs to tens of MB, which a character-wise stream read takes
// seconds over. A file on standard input sets the size up front, so the text
// is held once and not in a doubled buffer.
std::string read_stdin() {
    std::string text;
    struct stat st;
    if (::fstat(0, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char block[1 << 16];
    for (;;) {
        ssize_t n = ::read(0, block, sizeof block);
        if (n > 0) text.append(block, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace parcora;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s NAME [JSON-ARGS]\n", argv[0]);
        return 2;
    }
    Json args = Json::object();
    if (argc == 3) {
        std::string text = argv[2];
        if (text == "-") text = read_stdin();
        auto read = read_call_args(text);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            return 2;
        }
        args = std::move(std::get<Json>(read));
    }

    std::mutex mutex;
    std::condition_variable answered;
    bool done = false, ok = false;
    std::string text;
    CommandCall call{argv[1], std::move(args), false, [&](bool answer_ok, std::string json) {
                         std::lock_guard lock(mutex);
                         if (done) return;
                         done = true;
                         ok = answer_ok;
                         text = std::move(json);
                         answered.notify_all();
                     }};
    if (!dispatch(call)) call.answer(false, AppError::message(not_found_text(argv[1])).json());
    // The mail command answers from its own thread.
    std::unique_lock lock(mutex);
    answered.wait(lock, [&] { return done; });
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return ok ? 0 : 1;
}
