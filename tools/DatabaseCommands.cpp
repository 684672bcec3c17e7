/*
 * Reads model databases for the command line and prints them as JSON or as a tab-separated list,
 * or rewrites them in the current layout. The JSON dump loads the whole file through LoadDatabase,
 * while the list and the rewrite pull records one by one from a TModelFileReader. Both routes wrap
 * the file work in OnFile and then pass RequireRead, so an Error or a bad load state leaves as a
 * Failure with the file's name. Dump and List gather their text and write it once at the end, so a
 * failure on the way prints no partial output.
 */
#include "DatabaseCommands.h"

#include "Command.h"
#include "Json.h"
#include "model/ChipKind.h"
#include "model/CodePages.h"
#include "model/ModelFilePass.h"
#include "model/Picture.h"
#include "platform/DayCount.h"
#include "platform/Errors.h"
#include "platform/FileLock.h"
#include "platform/FileTarget.h"
#include "platform/Gbk.h"
#include "platform/Strings.h"

#include <sstream>
#include <utility>

namespace mm::tool {

namespace {

// A file that is missing, or whose header cannot be read, fails the command.
void RequireRead(const std::string& fileName, const TModelFileLoad& load) {
    if (!load.Exists)
        throw Failure(fileName, "no such file");
    if (!load.Read)
        throw Failure(fileName,
                      "the database could not be read (count out of range or unknown layout)");
}

} // namespace

TMyModelRecords LoadDatabase(const std::string& fileName, TModelFileLoad* loaded) {
    TMyModelRecords models;
    // A missing or unreadable file can come back as flags in the result instead of an exception,
    // so RequireRead has to follow before models is used.
    const TModelFileLoad load = OnFile(fileName, [&] { return LoadModelFile(fileName, models); });
    RequireRead(fileName, load);
    if (loaded)
        *loaded = load;
    return models;
}

// The reference points into models, so the caller must keep that collection alive and unchanged
// while using it. A malformed ID raises UsageError from ParseModelId before the search.
const TMyModelRecord& ModelById(const TMyModelRecords& models, const std::string& dbName,
                                const std::string& idText) {
    const int index = FindModelByID(models, ParseModelId(idText));
    if (index < 0)
        throw Failure(dbName, "no model with ID " + Hex4(ParseModelId(idText)));
    return models[static_cast<size_t>(index)];
}

std::string_view StoredPicture(const TMyModelRecord& model, const std::string& dbName) {
    const std::string id = Hex4(model.ModelID);
    if (!HasPicture(model))
        throw Failure(dbName, "model " + id + " has no picture");
    // The model is known to have a picture here, so an empty view is taken to mean that its size
    // runs past the data.
    const std::string_view bytes = PictureBytes(model);
    if (bytes.empty())
        throw Failure(dbName, "the picture of model " + id + " is larger than its stored data");
    return bytes;
}

namespace {

template <size_t N> std::string Text(const TShortString<N>& field) {
    return JsonString(Utf8FromGbk(field.Str()));
}

// The int{} around the byte fields makes them print as numbers; a uint8_t sent to a stream comes
// out as a character.
void DumpKey(std::ostream& out, const TBtnInfo& key) {
    out << "{\"Name\": " << Text(key.Name) << ", \"KNo\": " << int{key.KNo}
        << ", \"KeyIdx\": " << key.KeyIdx << ", \"CanotDefine\": " << int{key.CanotDefine}
        << ", \"FollowSno\": " << int{key.FollowSno} << ", \"Reserved\": " << int{key.Reserved}
        << ", \"Learned\": " << int{key.Learned} << ", \"Spare\": [" << int{key.Spare[0]} << ", "
        << int{key.Spare[1]} << "]}";
}

// The code region by chip kind, as far as Blob holds it.
void DumpCodes(std::ostream& out, const TMyModelRecord& m) {
    // The two kind tests are independent, and a kind that passes neither adds nothing, so each
    // part starts with its own comma.
    if (IsFixedCodeKind(m.ChipKind))
        out << ",\n   \"FixedCode\": " << JsonString(Utf8FromGbk(StoredFixedCode(m)));
    if (!IsUniversalKind(m.ChipKind))
        return;
    const char* separator = "";
    out << ",\n   \"UniversalCodes\": [";
    // exchange hands back the old separator and stores the new one: nothing before the first
    // number, ", " before each later one.
    for (uint32_t code : StoredUniversalCodes(m))
        out << std::exchange(separator, ", ") << code;
    separator = "";
    out << "], \"Protocols\": [";
    for (uint16_t number : StoredProtocols(m))
        out << std::exchange(separator, ", ") << number;
    out << "]";
}

void DumpModel(std::ostream& out, const TMyModelRecord& m) {
    out << "{\"ModelType\": " << Text(m.ModelType) << ", \"ModelID\": " << m.ModelID
        << ", \"Remark\": " << Text(m.Remark) << ", \"ChipKind\": " << int{m.ChipKind}
        << ", \"CommType\": " << int{m.CommType} << ", \"KeyCount\": " << int{m.KeyCount}
        << ", \"HasShift\": " << int{m.HasShift} << ", \"OneInTwoCount\": " << int{m.OneInTwoCount}
        << ", \"PageCount\": " << int{m.PageCount} << ", \"PageName\": [";
    // Page names and key entries are written for the full arrays, not just up to PageCount and
    // KeyCount, so leftovers past the counts show up too.
    for (int p = 0; p < kMaxPages; ++p)
        out << (p ? ", " : "") << Text(m.PageName[p]);
    // BlobSize is the record's own figure and BlobLength the bytes really held; printing both
    // exposes a difference.
    out << "], \"PicSize\": " << m.PicSize << ", \"UniversalCount\": " << m.UniversalCount
        << ", \"ProtocolCount\": " << m.ProtocolCount << ", \"BlobSize\": " << m.BlobSize
        << ", \"BlobLength\": " << m.Blob.size() << ", \"Spare1\": " << int{m.Spare1}
        << ", \"Spare2\": " << int{m.Spare2} << ", \"Spare3\": " << int{m.Spare3}
        << ",\n   \"BtnInfo\": [";
    for (int k = 0; k < kMaxKeyEntries; ++k) {
        out << (k ? ",\n     " : "");
        DumpKey(out, m.BtnInfo[k]);
    }
    out << "]";
    DumpCodes(out, m);
    out << "}";
}

int Dump(const Args& args) {
    RequireArgs(args, 1);
    uint16_t version = 0;
    TModelFileLoad load;
    const TMyModelRecords models = LoadDatabase(args[0], &load);
    version = load.Version;
    std::ostringstream out;
    out << "{\"version\": " << version << ",\n \"count\": " << models.size() << ",\n \"models\": [";
    for (size_t i = 0; i < models.size(); ++i) {
        out << (i ? ",\n  " : "\n  ");
        DumpModel(out, models[i]);
    }
    out << "]}\n";
    WriteOutput(out.str());
    return 0;
}

// The commands that go through the whole database once hold one record at a time.
TModelFileReader OpenDatabase(const std::string& fileName) {
    TModelFileReader reader = OnFile(fileName, [&] { return TModelFileReader(fileName); });
    RequireRead(fileName, reader.Load());
    return reader;
}

// Inside Save this runs within OnFile for the output. The Failure raised here is not an Error, so
// the outer handler lets it pass and the message keeps the input's name.
bool NextModel(TModelFileReader& reader, const std::string& fileName) {
    return OnFile(fileName, [&] { return reader.Next(); });
}

int Save(const Args& args) {
    RequireArgs(args, 2);
    // Over its input it is the window's Save: the one writer replaces the file only once the
    // new one is whole, and a database in an older layout is kept as ".bak".
    const bool over = SameFile(args[0], args[1]);
    // The lock is taken before the input is opened, because OUT may be the same file. Being
    // declared before the reader, it is also released after the reader is gone.
    const TFileLock lock = OnFile(args[1], [&] { return TFileLock(args[1]); });
    TModelFileReader reader = OpenDatabase(args[0]);
    OnFile(args[1], [&] {
        TModelFileWriter writer(args[1], NowAsDayCount(), reader.MaxCount());
        while (NextModel(reader, args[0])) {
            // This changes the record held in the reader, which is what Add takes next, so it must
            // come first.
            MarkReserved(reader.Record());
            writer.Add(reader);
        }
        // A backup name is passed only when both hold: OUT is the input itself, and the load state
        // asks for the old file to be kept.
        writer.Commit(over && reader.Load().KeepOnSave() ? args[1] + ".bak" : std::string());
    });
    return 0;
}

int List(const Args& args) {
    RequireArgs(args, 1);
    std::ostringstream out;
    TModelFileReader reader = OpenDatabase(args[0]);
    while (NextModel(reader, args[0])) {
        const TMyModelRecord& m = reader.Record();
        out << Hex4(m.ModelID) << '\t' << Utf8FromGbk(m.ModelType.Str()) << '\t'
            << Utf8FromGbk(m.Remark.Str()) << '\t' << int{m.KeyCount} << '\t' << int{m.PageCount}
            << '\t' << int{m.ChipKind} << '\t' << int{m.CommType} << '\t' << m.PicSize << '\n';
    }
    WriteOutput(out.str());
    return 0;
}

} // namespace

std::vector<TCommand> DatabaseCommands() {
    return {
        {"dump", "DB", "write the whole database as JSON to standard output", Dump},
        {"save", "DB OUT",
         "load DB and write it to OUT in the current layout (OUT may be DB itself: a database in "
         "an "
         "older layout is then kept as DB.bak)",
         Save},
        {"list", "DB",
         "one tab-separated line per model: ID, name, remark, keys, pages, chip "
         "kind, communication type, picture bytes",
         List},
    };
}

} // namespace mm::tool
