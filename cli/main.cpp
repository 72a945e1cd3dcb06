// SPDX-License-Identifier: MIT

// beam-opening-cli: the calculation of the window for scripts and tables.

#include "cli/batch_command.h"
#include "cli/calc_command.h"
#include "cli/help.h"
#include "cli/language.h"
#include "cli/usage_error.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifndef BEAM_OPENING_VERSION
#error "BEAM_OPENING_VERSION is set by the build"
#endif

// Turns the command line into an exit status: requests for help or the version are answered first,
// else the first argument picks the command, which gets the arguments after it. A calc::UserError
// thrown by the dispatch or a command ends as a message on standard error in the system language
// and usageExitStatus.
int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto asked = [&](std::string_view option) {
        for (std::string_view argument : arguments)
            if (argument == option)
                return true;
        return false;
    };
    // Looked for at any position, so "calc --help" prints the help and calculates nothing.
    if (asked("--help") || asked("-h")) {
        std::cout << cli::helpText(cli::systemLanguage());
        return 0;
    }
    if (asked("--version")) {
        std::cout << cli::programName << ' ' << BEAM_OPENING_VERSION << '\n';
        return 0;
    }
    try {
        if (arguments.empty())
            throw cli::UsageError(
                "缺少命令：calc 或 batch（见 --help）", "a command is missing: calc or batch (see --help)");
        // The check for no arguments must come first: subspan(1) needs at least one. With "calc"
        // alone, rest is empty.
        const std::span rest = std::span(arguments).subspan(1);
        if (arguments[0] == "calc")
            return cli::calcCommand(rest, std::cout);
        if (arguments[0] == "batch")
            return cli::batchCommand(rest);
        throw cli::UsageError("不认识的命令“" + std::string(arguments[0]) + "”：可用 calc 或 batch（见 --help）",
            "unknown command '" + std::string(arguments[0]) + "': use calc or batch (see --help)");
    } catch (const calc::UserError &error) {
        std::cerr << cli::programName << ": " << error.message(cli::systemLanguage()) << '\n';
        return cli::usageExitStatus;
    }
}
