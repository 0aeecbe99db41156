#pragma once
// A save file that could not be read, written, verified, deleted or deciphered; the message is the platform's.

#include <stdexcept>

namespace halvicorn {

class SaveIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvicorn
