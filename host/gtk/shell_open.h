// Opening a link, a written file or its folder with the system's default
// program, after the open rule has admitted it. Never through a shell.
#pragma once

#include "dispatcher.h"
#include "plugin_args.h"

namespace parcora {

// Answers null once the system has taken the target, or the refusal or the
// system's error text.
void shell_open(const OpenTarget& target, AnswerFn answer);

}  // namespace parcora
