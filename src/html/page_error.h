#pragma once

#include <stdexcept>
#include <string>

namespace html {

// A page could not be written: the database, a saved query or an input file
// could not be read, or the output file could not be replaced.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace html
