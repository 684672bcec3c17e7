#include "TraceModule.h"

#include "platform/ExeDir.h"

#include <dlfcn.h>

namespace mm {

namespace {

// Beside the program (a build tree), then in the installed program's folder as seen from the
// folder of the installed commands.
TTraceEntry LoadEntry() {
    const std::string dir = RunningExeDir();
    std::string failures;
    for (const std::string& path :
         {dir + kTraceModuleFile, dir + MM_PROGRAM_DIR_FROM_BIN + "/" + kTraceModuleFile}) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (void* entry = module ? dlsym(module, kTraceEntryName) : nullptr)
            return reinterpret_cast<TTraceEntry>(entry);
        const char* reason = dlerror(); // before dlclose, which may set its own
        failures += "; " + (reason ? std::string(reason) : path);
        if (module)
            dlclose(module);
    }
    throw TraceError("the tracing module could not be loaded" + failures);
}

} // namespace

TTraceResult TracePictureInModule(const QImage& picture, const std::vector<TTraceKey>& keys) {
    static const TTraceEntry entry = LoadEntry(); // kept for the life of the program
    TTraceCall call;
    call.Picture = &picture;
    call.Keys = &keys;
    entry(call);
    if (!call.Error.empty())
        throw TraceError(call.Error);
    return std::move(call.Result);
}

} // namespace mm
