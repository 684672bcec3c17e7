/*
 * Searches a catalogue for a record by identifier or name, finds a free identifier, and turns
 * typed hexadecimal text into one. The searches are linear scans that return the first match.
 */
#include "ModelRecord.h"

#include "platform/IntText.h"
#include "platform/Strings.h"

namespace mm {

void MarkReserved(TMyModelRecord& record) {
    for (TBtnInfo& key : record.BtnInfo)
        key.Reserved = 255;
}

void MarkReserved(TMyModelRecords& models) {
    for (TMyModelRecord& record : models)
        MarkReserved(record);
}

int FindModelByID(const TMyModelRecords& models, uint16_t id) {
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].ModelID == id)
            return static_cast<int>(i);
    return -1;
}

uint16_t LowestFreeModelID(const TMyModelRecords& models) {
    // One flag for each uint16_t value, so any ModelID is a valid index.
    std::vector<bool> used(65536, false);
    for (const TMyModelRecord& record : models)
        used[record.ModelID] = true;
    for (size_t id = 0; id < used.size(); ++id)
        if (!used[id])
            return static_cast<uint16_t>(id);
    // 0 also comes back when identifier 0 is free, so the result alone does not show that all are
    // taken.
    return 0;
}

namespace {
// "$" in front makes the integer-text reader take hexadecimal digits and nothing else.
std::string HexText(std::string_view text) {
    return "$" + std::string(text.empty() ? "0" : text);
}
} // namespace

uint16_t ModelIdFromText(std::string_view text) {
    // The cast drops the higher bits: "1A2B3" becomes 0xA2B3.
    return static_cast<uint16_t>(StrToInt(HexText(text)));
}

std::optional<uint16_t> TryModelIdFromText(std::string_view text) {
    if (const std::optional<int32_t> value = TryStrToInt(HexText(text)))
        return static_cast<uint16_t>(*value);
    return std::nullopt;
}

int FindModelByName(const TMyModelRecords& models, std::string_view text) {
    const std::string wanted = TrimSpaces(text);
    // An empty string is found at position 0 of every name, so without this the first record would
    // always match.
    if (wanted.empty())
        return -1;
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].ModelType.Str().find(wanted) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

} // namespace mm
