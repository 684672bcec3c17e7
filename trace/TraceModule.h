#pragma once
// The trace as a module of its own, loaded when a program first traces: a program that traces
// only now and then does not load OpenCV and Tesseract, and their many libraries, at every
// start.
#include "Trace.h"

#include <string>

namespace mm {

// What crosses into the module: no exception does, an error comes back as its message.
struct TTraceCall {
    const QImage* Picture = nullptr;
    const std::vector<TTraceKey>* Keys = nullptr;
    TTraceResult Result;
    std::string Error;
};

using TTraceEntry = void (*)(TTraceCall& call);
inline constexpr char kTraceModuleFile[] = "libmmtrace.so";
inline constexpr char kTraceEntryName[] = "mm_trace_picture";

// TracePicture through the module, found beside the running program or in the installed
// program's folder. Raises TraceError when the module cannot be loaded or the trace fails.
TTraceResult TracePictureInModule(const QImage& picture, const std::vector<TTraceKey>& keys);

} // namespace mm
