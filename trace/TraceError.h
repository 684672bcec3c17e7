#pragma once
#include "platform/Errors.h"

namespace mm {

// The OCR engine, its language data or the tracing module could not be loaded.
class TraceError : public Error {
public:
    using Error::Error;
};

} // namespace mm
