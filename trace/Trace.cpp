#include "Trace.h"

#include "ButtonFace.h"
#include "ButtonFinder.h"
#include "LabelReader.h"
#include "SignedPairs.h"
#include "Upright.h"
#include "WordsBeside.h"

#include <algorithm>
#include <numeric>

namespace mm {

namespace {

// A photo upside down is read as a photo upright with the same confidence, but its texts name
// no keys: when fewer than this part of the faces given a text got a key, a sample is read the
// other way up.
constexpr double kFewMatched = 0.5;
// The other way up wins a sample by this many more keys at least.
constexpr int kFlipMargin = 2;

// A picture giving more outlines than twice the keys a model holds is no remote's (a page of
// print gives one for nearly every letter): reading them all would take minutes, and no text
// on it names a key, so its outlines are proposed without texts.
constexpr size_t kMostFacesRead = 2 * size_t(kMaxKeyEntries);

bool HasChinese(const std::vector<TTraceKey>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const TTraceKey& k) {
        return std::any_of(k.Name.begin(), k.Name.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

struct TReadings {
    std::vector<std::string> Texts; // GBK
    std::vector<bool> Doubtful;
    std::vector<double> Tall; // the letters' height, a part of the face's
    std::vector<int> Confidence;
};

TReadings Read(const QImage& picture, const std::vector<TButtonOutline>& outlines,
               const std::vector<size_t>& which, double degrees, TLabelReader& reader,
               const TTraceProgress& progress = {}, TReadForm form = TReadForm::Usual) {
    TReadings read;
    for (const size_t i : which) {
        TLabel label = reader.Read(ButtonFace(picture, outlines[i], degrees), form);
        // A ring's arm bears an arrow, or a word ("CH+", "上"): one Latin sign read on it is
        // its arrow.
        if (outlines[i].RingArm && label.Text.size() == 1)
            label.Text.clear();
        read.Texts.push_back(GbkFromUtf8(label.Text));
        read.Doubtful.push_back(!label.Sure);
        read.Tall.push_back(label.Tall);
        read.Confidence.push_back(label.Confidence);
        if (progress)
            progress(int(read.Texts.size()), int(which.size()));
    }
    return read;
}

// Whether a sample of the faces, read the other way up, names at least kFlipMargin keys more
// than the same faces as they were read.
bool NamesMoreUpsideDown(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                         double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                         const TReadings& read) {
    const std::vector<size_t> sample = FaceSample(outlines.size());
    TReadings asRead;
    for (const size_t i : sample) {
        asRead.Texts.push_back(read.Texts[i]);
        asRead.Doubtful.push_back(read.Doubtful[i]);
    }
    const TReadings flipped = Read(picture, outlines, sample, degrees + 180, reader);
    return KeysGiven(MatchKeys(flipped.Texts, keys, flipped.Doubtful)) >=
           KeysGiven(MatchKeys(asRead.Texts, keys, asRead.Doubtful)) + kFlipMargin;
}

// The faces whose text named no key are read again in another form; a text so read that names a
// key not yet given takes the first one's place. A two-way rocker's ends are left to the word
// beside them: read again, an end's sign with part of that word named another pair's key
// ("/ an +" for "FAN+"). When no face named a key, what is printed is not the keys' names (or no
// remote's), and another look would only add to the time.
void ReadUnnamedAgain(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                      double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                      TReadForm form, TReadings& read, std::vector<int32_t>& ids) {
    std::vector<size_t> unnamed;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (ids[i] == 0 && !read.Texts[i].empty() && outlines[i].Rocker == 0)
            unnamed.push_back(i);
    const std::vector<TTraceKey> free = FreeKeys(keys, ids);
    if (unnamed.empty() || free.empty() || KeysGiven(ids) == 0)
        return;
    const TReadings again = Read(picture, outlines, unnamed, degrees, reader, {}, form);
    const std::vector<int32_t> named =
        MatchKeys(again.Texts, free, again.Doubtful, again.Confidence);
    for (size_t n = 0; n < unnamed.size(); ++n) {
        if (named[n] == 0)
            continue;
        const size_t i = unnamed[n];
        ids[i] = named[n];
        read.Texts[i] = again.Texts[n];
        read.Doubtful[i] = again.Doubtful[n];
        read.Tall[i] = again.Tall[n];
        read.Confidence[i] = again.Confidence[n];
    }
}

// The items of `items` but those at the indices `words` (increasing): the words on the body that
// were taken for keys.
template <typename T>
std::vector<T> WithoutWords(const std::vector<T>& items, const std::vector<size_t>& words) {
    std::vector<T> kept;
    for (size_t i = 0, w = 0; i < items.size(); ++i) {
        if (w < words.size() && words[w] == i)
            ++w;
        else
            kept.push_back(items[i]);
    }
    return kept;
}

TReadings WithoutWords(const TReadings& read, const std::vector<size_t>& words) {
    return {WithoutWords(read.Texts, words), WithoutWords(read.Doubtful, words),
            WithoutWords(read.Tall, words), WithoutWords(read.Confidence, words)};
}

// One spot per outline, given its key and the text read on it.
TTraceResult Proposals(const std::vector<TButtonOutline>& outlines, const TReadings& read,
                       const std::vector<int32_t>& ids) {
    TTraceResult result;
    for (size_t i = 0; i < outlines.size(); ++i) {
        TSpotData spot;
        spot.Shape = outlines[i].Shape;
        spot.Points = outlines[i].Points;
        // A doubtful reading, or one on a ring's arm (an arrow read as letters, more often than
        // a word), stays only as the name of the key it was given.
        const bool doubtful = read.Doubtful[i] || outlines[i].RingArm;
        spot.Hint = doubtful && ids[i] == 0 ? std::string() : read.Texts[i];
        spot.ID = ids[i];
        result.Spots.push_back(std::move(spot));
        result.Matched += ids[i] != 0 ? 1 : 0;
    }
    return result;
}

} // namespace

TTraceResult TracePicture(const QImage& picture, const std::vector<TTraceKey>& keys,
                          const TTraceProgress& progress) {
    const std::vector<TButtonOutline> outlines = FindButtons(picture);
    if (outlines.size() > kMostFacesRead)
        return Proposals(
            outlines,
            {std::vector<std::string>(outlines.size()), std::vector<bool>(outlines.size(), false),
             std::vector<double>(outlines.size(), 0), std::vector<int>(outlines.size(), 0)},
            std::vector<int32_t>(outlines.size(), 0));
    TLabelReader reader(HasChinese(keys));
    double upright = UprightAngle(picture, outlines, reader, keys);
    std::vector<size_t> all(outlines.size());
    std::iota(all.begin(), all.end(), size_t(0));
    TReadings read = Read(picture, outlines, all, upright, reader, progress);
    std::vector<int32_t> ids = MatchKeys(read.Texts, keys, read.Doubtful, read.Confidence);
    const auto withText = std::count_if(read.Texts.begin(), read.Texts.end(),
                                        [](const std::string& text) { return !text.empty(); });
    if (KeysGiven(ids) < kFewMatched * double(withText) &&
        NamesMoreUpsideDown(picture, outlines, upright, reader, keys, read)) {
        // The count of faces read starts again as they are read the other way up.
        upright += 180;
        read = Read(picture, outlines, all, upright, reader, progress);
        ids = MatchKeys(read.Texts, keys, read.Doubtful, read.Confidence);
    }
    for (const TReadForm form : {TReadForm::Other, TReadForm::Thin, TReadForm::Large})
        ReadUnnamedAgain(picture, outlines, upright, reader, keys, form, read, ids);
    NameSignedPairs(picture, outlines, upright, reader, keys, read.Texts, ids);
    std::vector<size_t> words = NameKeysByWordsBeside(picture, outlines, upright, reader, keys,
                                                      read.Texts, read.Doubtful, read.Tall, ids);
    words =
        WordsOnTheBody(picture, outlines, upright, reader, keys, read.Texts, ids, std::move(words));
    return Proposals(WithoutWords(outlines, words), WithoutWords(read, words),
                     WithoutWords(ids, words));
}

} // namespace mm
