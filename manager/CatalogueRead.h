#pragma once
// The catalogue read from its file without a document or a widget, so that the read may run
// while the window is being built; the document then adopts what was read.
#include "model/ModelRecord.h"

#include <future>
#include <string>

namespace mm {

struct TCatalogueRead {
    TMyModelRecords Models;
    // A refused file, one in an older layout, or one that could not be read is kept as ".bak"
    // by the first save.
    bool KeepOnSave = false;
    // What the user must be told (a refused database, or the error that kept it from being
    // read); empty when all went well.
    std::string Message;
};

// Never raises: an error becomes the message, with no models.
TCatalogueRead ReadCatalogue(const std::string& path);

// The same on a thread of its own, started now; where no thread can be started, the file is
// read when the result is asked for.
std::future<TCatalogueRead> StartReadingCatalogue(const std::string& path);

} // namespace mm
