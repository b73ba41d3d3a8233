#pragma once
// Diagnostics for the person running the program: each is one line on the standard error, led
// by the application's name (which the application sets at its start), so that it can be told
// from the output of other programs.
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    // Before it is set, lines carry no name.
    static void SetApplicationName(std::string_view name);

    // "NAME: " and the parts as a stream writes them, ending the line.
    template <typename... Parts> static void Write(const Parts&... parts) { WriteLine(Joined(parts...)); }
    // The same line into `out`, for a report that the caller sends to a stream of its choice.
    template <typename... Parts> static void WriteTo(std::ostream& out, const Parts&... parts) {
        out << Line(Joined(parts...));
    }

private:
    template <typename... Parts> static std::string Joined(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        return text.str();
    }
    static std::string Line(std::string_view message);
    static void WriteLine(std::string_view message);
};

} // namespace engine
