// GTK, WebKit and JavaScriptCore objects belong to the main thread: every call
// into them is made there. Answers of commands may come from worker threads;
// they reach the toolkit only through run_on_main_thread.
#pragma once

#include <functional>

namespace parcora {

// Marks the calling thread as the main thread. Called once, first thing at start.
void remember_main_thread();

bool on_main_thread();

// Ends the program with a message naming `where` when called on any thread but
// the main thread: a toolkit call from elsewhere corrupts memory far from its
// cause, so it is stopped where it happens.
void expect_main_thread(const char* where);

// Runs work at once on the main thread, or later from the main loop when called
// on another thread. Never runs it on the calling worker thread, also not once
// the main loop has ended (the work is then dropped with the process).
void run_on_main_thread(std::function<void()> work);

}  // namespace parcora
