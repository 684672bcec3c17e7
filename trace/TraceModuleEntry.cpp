// The entry point of the trace module.
#include "TraceModule.h"

extern "C" __attribute__((visibility("default"))) void mm_trace_picture(mm::TTraceCall& call) {
    try {
        call.Result = mm::TracePicture(*call.Picture, *call.Keys);
    } catch (const std::exception& error) {
        call.Error = error.what();
    }
}
