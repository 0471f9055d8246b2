#pragma once
// The one exception the library throws: a clear English message and what
// kind of problem it reports.

#include <stdexcept>
#include <string>

namespace brumiax {

class Error : public std::runtime_error {
public:
    enum class Kind {
        InvalidArgument,  // wrong sizes, values that are not finite numbers, unknown positions
        UnreadableFile,   // a file that cannot be opened or read
        DamagedFile,      // a file that is read but does not hold a valid system
        NotWritten,       // a file that could not be written (the old one, if any, is kept)
    };

    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace brumiax
