#pragma once
// How a tool answers its command line before it reads or writes anything: --help prints the usage
// to the standard output and ends the tool with 0; a wrong argument prints it to the error output
// and ends it with 1.
#include <iostream>
#include <optional>
#include <string_view>

namespace tools {

// The exit code when the tool ends here; nullopt when the arguments are good and it goes on.
inline std::optional<int> AnswerUsage(int argc, char** argv, std::string_view usage, bool argumentsGood) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view flag = argv[i]; flag == "--help" || flag == "-h") {
            std::cout << usage;
            return 0;
        }
    if (argumentsGood) return std::nullopt;
    std::cerr << usage;
    return 1;
}

// The arguments of a tool that writes into a content folder: CONTENT, or --check CONTENT.
inline bool ContentArguments(int argc, char** argv, bool& check) {
    check = argc == 3 && std::string_view(argv[1]) == "--check";
    return (argc == 2 || check) && !std::string_view(argv[argc - 1]).starts_with("-");
}

} // namespace tools
