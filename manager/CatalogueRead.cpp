/*
 * Loads the model database into a plain value, on a worker thread where one can be had;
 * LoadModelFile fills the records, and its result decides the keep flag and the message.
 */
#include "CatalogueRead.h"

#include "model/ModelFile.h"

#include <system_error>

namespace mm {

TCatalogueRead ReadCatalogue(const std::string& path) {
    TCatalogueRead read;
    try {
        const TModelFileLoad load = LoadModelFile(path, read.Models);
        read.KeepOnSave = load.KeepOnSave();
        if (load.Exists && !load.Read)
            read.Message = "The model database \"" + path +
                           "\" could not be read and has been kept; the first save keeps it as \"" +
                           path + ".bak\".";
    } catch (const std::exception& error) {
        // LoadModelFile fills read.Models in place, so records taken before a throw are dropped.
        read.Models = TMyModelRecords();
        read.KeepOnSave = true;
        read.Message = error.what();
    }
    return read;
}

std::future<TCatalogueRead> StartReadingCatalogue(const std::string& path) {
    try {
        return std::async(std::launch::async, ReadCatalogue, path);
    } catch (const std::system_error&) {
        // This one runs inside get(), so wait_for reports deferred and not timeout.
        return std::async(std::launch::deferred, ReadCatalogue, path);
    }
}

} // namespace mm
