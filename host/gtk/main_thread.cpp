#include "gtk/main_thread.h"

#include <glib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace parcora {
namespace {

std::atomic<std::thread::id> main_thread_id{};

}  // namespace

void remember_main_thread() { main_thread_id.store(std::this_thread::get_id()); }

bool on_main_thread() { return std::this_thread::get_id() == main_thread_id.load(); }

void expect_main_thread(const char* where) {
    if (on_main_thread()) return;
    std::fprintf(stderr, "Parcora: %s called off the main thread\n", where);
    std::abort();
}

void run_on_main_thread(std::function<void()> work) {
    if (on_main_thread()) {
        work();
        return;
    }
    // g_main_context_invoke would run the work right here whenever this thread
    // can take the main context, for example after the main loop has returned.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer p) -> gboolean {
            expect_main_thread("a queued answer");
            (*static_cast<std::function<void()>*>(p))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)), [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

}  // namespace parcora
