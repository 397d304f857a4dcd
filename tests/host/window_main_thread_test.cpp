// The window layer's guard for the main thread: toolkit calls from another
// thread stop the program at once, and work handed over from a worker thread
// runs on the main thread, never on the worker.
#include <gtest/gtest.h>
#include <glib.h>

#include <thread>

#include "gtk/main_thread.h"

namespace parcora {
namespace {

TEST(WindowMainThreadTest, ACallOffTheMainThreadEndsTheProgramWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    remember_main_thread();
    expect_main_thread("a call on the main thread");
    EXPECT_DEATH(std::thread([] { expect_main_thread("the answer to a page call"); }).join(),
                 "Parcora: the answer to a page call called off the main thread");
}

TEST(WindowMainThreadTest, WorkFromAWorkerRunsOnTheMainThreadFromItsLoop) {
    remember_main_thread();
    std::thread::id ran_on;
    bool ran = false;
    std::thread([&] {
        run_on_main_thread([&] {
            ran_on = std::this_thread::get_id();
            ran = true;
        });
    }).join();
    EXPECT_FALSE(ran) << "the worker must not run it itself";
    while (!ran) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(ran_on, std::this_thread::get_id());

    bool at_once = false;
    run_on_main_thread([&] { at_once = true; });
    EXPECT_TRUE(at_once) << "on the main thread it runs at once";
}

}  // namespace
}  // namespace parcora
