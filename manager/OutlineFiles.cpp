/*
 * Remembers, for each model, the ID whose file holds its outlines, and works out which files must
 * be copied or renamed when the models are saved. The list runs parallel to the models, so each
 * model added, inserted or erased needs the matching call here, or later entries pair with the
 * wrong model. Plan compares remembered with current IDs and only reads the disk; Apply then
 * carries out the moves. Neither updates the list, which Reset brings in line with the saved IDs.
 */
#include "OutlineFiles.h"

#include "hotimage/core/HotMapFormats.h"
#include "platform/Errors.h"
#include "platform/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace mm {

void TOutlineFiles::Reset(const TMyModelRecords& models) {
    sources_.clear();
    sources_.reserve(models.size());
    for (const TMyModelRecord& record : models)
        sources_.push_back(record.ModelID);
}

void TOutlineFiles::Append(std::optional<uint16_t> source) {
    sources_.push_back(source);
}

// An index equal to the size is accepted and appends: with three entries 0 to 3 are valid here,
// but only 0 to 2 in Erase. Other indexes are ignored.
void TOutlineFiles::Insert(int index, std::optional<uint16_t> source) {
    if (index >= 0 && static_cast<size_t>(index) <= sources_.size())
        sources_.insert(sources_.begin() + index, source);
}

void TOutlineFiles::Erase(int index) {
    if (index >= 0 && static_cast<size_t>(index) < sources_.size())
        sources_.erase(sources_.begin() + index);
}

std::optional<uint16_t> TOutlineFiles::Source(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sources_.size())
        return std::nullopt;
    return sources_[static_cast<size_t>(index)];
}

std::vector<TOutlineMove> TOutlineFiles::Plan(const TMyModelRecords& models) const {
    std::vector<TOutlineMove> moves;
    for (size_t i = 0; i < models.size() && i < sources_.size(); ++i) {
        const std::optional<uint16_t> source = sources_[i];
        // No outlines, or outlines already under the model's own ID: nothing to move.
        if (!source || *source == models[i].ModelID)
            continue;
        TOutlineMove move{ModelHotMapPath(exeDir_, *source),
                          ModelHotMapPath(exeDir_, models[i].ModelID), false};
        if (!FileExists(move.from))
            continue;
        // A different file under the target name stops the plan even if that file would itself
        // move away: swapping the IDs of two models whose outlines differ raises the error.
        if (FileExists(move.to)) {
            // Already moved, as when a copy saved before is undone and redone.
            if (ReadWholeFile(move.to) == ReadWholeFile(move.from))
                continue;
            throw Error("Cannot move the button outlines \"" + move.from + "\" to \"" + move.to +
                        "\": a file of that name is there already. Nothing was saved.");
        }
        // Two models given one new ID: only one of their files could take the name.
        const auto sameTarget = std::find_if(
            moves.begin(), moves.end(), [&](const TOutlineMove& m) { return m.to == move.to; });
        if (sameTarget != moves.end()) {
            if (sameTarget->from == move.from)
                continue; // a copy and its original: the same outlines
            throw Error("Cannot move the button outlines \"" + sameTarget->from + "\" and \"" +
                        move.from + "\" both to \"" + move.to + "\". Nothing was saved.");
        }
        // With models going from 0x0010 to 0x0020 and from 0x0010 to 0x0030, removing the source
        // after the first copy would leave the second nothing to read. So the source is kept if
        // another model has its ID or still draws its outlines from it.
        for (size_t j = 0; j < models.size(); ++j)
            if (j != i &&
                (models[j].ModelID == *source || (j < sources_.size() && sources_[j] == source)))
                move.keepSource = true;
        moves.push_back(std::move(move));
    }
    return moves;
}

std::string TOutlineFiles::Apply(const std::vector<TOutlineMove>& moves) {
    std::string notRemoved;
    for (const TOutlineMove& move : moves) {
        // The copy is written before the source is removed, so a failed write leaves the outlines
        // in their old file. A failed removal does not stop the loop; its text is collected for
        // the caller.
        const TSSByteArray bytes = ReadWholeFile(move.from);
        WriteWholeFile(move.to, bytes.data(), bytes.size());
        // The outlines are safe in their new file: an old one that stays is only a leftover.
        if (!move.keepSource && std::remove(move.from.c_str()) != 0)
            notRemoved += "Cannot remove file \"" + move.from + "\". " + SystemReason(errno);
    }
    return notRemoved;
}

} // namespace mm
