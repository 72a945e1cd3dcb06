// SPDX-License-Identifier: MIT

#pragma once

// A run stopped by Ctrl+C (SIGINT), SIGTERM or SIGHUP removes what it had
// begun and not finished: the temporary output file and the private folder
// of the calculation sheets, with whatever is in it. Then the program ends
// as the signal ends it. (SIGKILL cannot be caught: after kill -9 such
// files stay.)
//
// The signals are waited for on a thread of their own, so that the
// removing is ordinary code and not a signal handler; they are blocked in
// every other thread, which is why watchForInterruption() must come before
// any other thread is started.

#include <string>

namespace cli {

void watchForInterruption();

// A file, or a folder to be removed with the files in it, until forgotten.
void removeWhenInterrupted(const std::string &path);
void forgetWhenInterrupted(const std::string &path);

} // namespace cli
