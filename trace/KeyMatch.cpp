#include "KeyMatch.h"
#include "platform/Gbk.h"

#include <QString>
#include <algorithm>

namespace mm {

namespace {

// Without spaces, ASCII letters in upper case; GBK bytes stay as they are (a trail byte may
// look like an ASCII letter, so a lead byte takes its trail byte along unchanged).
std::string Folded(const std::string& text, bool confusions) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
            out += text.substr(i++, 2);
            continue;
        }
        if (c == ' ' || c == '\t')
            continue;
        char f = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (confusions) {
            constexpr std::string_view from = "OIL|!SB", to = "0111158";
            if (const size_t k = from.find(f); k != std::string_view::npos)
                f = to[k];
        }
        out += f;
    }
    return out;
}

// Which texts a pass takes, by their index.
using TTaking = std::vector<bool>;

// The keys not given yet whose folded name is `folded`.
std::vector<size_t> FreeKeysNamed(const std::vector<TTraceKey>& keys,
                                  const std::vector<bool>& keyTaken, const std::string& folded,
                                  bool confusions) {
    std::vector<size_t> free;
    for (size_t k = 0; k < keys.size(); ++k)
        if (!keyTaken[k] && Folded(keys[k].Name, confusions) == folded)
            free.push_back(k);
    return free;
}

void MatchPass(const std::vector<std::string>& texts, const std::vector<int>& confidence,
               const TTaking& taking, const std::vector<TTraceKey>& keys, bool confusions,
               std::vector<int32_t>& ids, std::vector<bool>& keyTaken) {
    std::vector<std::string> folded;
    for (const std::string& text : texts)
        folded.push_back(Folded(text, confusions));
    const auto claiming = [&](size_t t) { return taking[t] && ids[t] == 0 && !folded[t].empty(); };
    // Ranked before another text read the same: more confident, or as confident and earlier.
    const auto surer = [&](size_t a, size_t b) {
        return confidence.size() == texts.size() && a != b &&
               (confidence[a] > confidence[b] || (confidence[a] == confidence[b] && a < b));
    };
    for (size_t t = 0; t < texts.size(); ++t) {
        if (!claiming(t))
            continue;
        const std::vector<size_t> free = FreeKeysNamed(keys, keyTaken, folded[t], confusions);
        // More faces read as a name than keys bear it: the surest readings take them, so that
        // a "1" misread as "2" leaves the key "2" to the face that bears it. Keys of one name
        // still go to their faces in order.
        size_t rivals = 0;
        for (size_t o = 0; o < texts.size(); ++o)
            rivals += claiming(o) && folded[o] == folded[t] && surer(o, t) ? 1 : 0;
        if (free.empty() || rivals >= free.size())
            continue;
        ids[t] = keys[free.front()].KeyIdx;
        keyTaken[free.front()] = true;
    }
}

bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One sign left out, added or read wrong turns one text into the other (or none: the same).
bool OneEditApart(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1)
        return false;
    size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    if (i == shorter.size())
        return true;
    // Past the first difference the rest agrees: after the wrong sign, or after the added one.
    const size_t rest = shorter.size() == longer.size() ? i + 1 : i;
    return shorter.compare(rest, std::string::npos, longer, i + 1, std::string::npos) == 0;
}

// Words of four signs or more read with one sign wrong ("Righ", "Dowr"): given the one key
// they are so near, and none when two keys are ("Vol*" beside "Vol+" and "Vol-").
void NearPass(const std::vector<std::string>& texts, const TTaking& taking,
              const std::vector<TTraceKey>& keys, std::vector<int32_t>& ids,
              std::vector<bool>& keyTaken) {
    constexpr size_t kShortest = 4;
    for (size_t t = 0; t < texts.size(); ++t) {
        const std::string text = Folded(texts[t], true);
        if (!taking[t] || ids[t] != 0 || text.size() < kShortest || !Ascii(text))
            continue;
        std::vector<size_t> near;
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string name = Folded(keys[k].Name, true);
            if (name.size() >= kShortest && Ascii(name) && OneEditApart(name, text))
                near.push_back(k);
        }
        if (near.size() == 1 && !keyTaken[near.front()]) {
            ids[t] = keys[near.front()].KeyIdx;
            keyTaken[near.front()] = true;
        }
    }
}

// A phone keypad's letters printed with a digit ("ABC" under "2") and read alone name the digit's
// key, when no key bears them as its own name.
void KeypadPass(const std::vector<std::string>& texts, const TTaking& taking,
                const std::vector<TTraceKey>& keys, std::vector<int32_t>& ids,
                std::vector<bool>& keyTaken) {
    static const std::string_view kLetters[] = {"ABC", "DEF",  "GHI", "JKL",
                                                "MNO", "PQRS", "TUV", "WXYZ"};
    for (size_t t = 0; t < texts.size(); ++t) {
        const std::string text = Folded(texts[t], false);
        const auto group = std::find(std::begin(kLetters), std::end(kLetters), text);
        if (!taking[t] || ids[t] != 0 || group == std::end(kLetters))
            continue;
        const std::string digit(1, char('2' + (group - std::begin(kLetters))));
        if (const std::vector<size_t> free = FreeKeysNamed(keys, keyTaken, digit, false);
            !free.empty()) {
            ids[t] = keys[free.front()].KeyIdx;
            keyTaken[free.front()] = true;
        }
    }
}

} // namespace

std::string GbkFromUtf8(const std::string& text) {
    return GbkFromUtf16(QString::fromStdString(text).toStdU16String());
}

std::string FoldedName(const std::string& name) {
    return Folded(name, false);
}

bool ReadAs(const std::string& text, const std::string& name) {
    const std::string folded = Folded(text, true);
    return !folded.empty() && folded == Folded(name, true);
}

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find(' ', from), text.size());
        if (end > from && end - from < text.size())
            words.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

std::vector<TTraceKey> TraceKeysOf(const TMyModelRecord& model) {
    const int count = std::clamp(NormalCount(model), 0, kMaxKeyEntries);
    std::vector<TTraceKey> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back({model.BtnInfo[i].Name.Str(), model.BtnInfo[i].KeyIdx});
    return keys;
}

std::vector<int32_t> MatchKeys(const std::vector<std::string>& texts,
                               const std::vector<TTraceKey>& keys,
                               const std::vector<bool>& doubtful,
                               const std::vector<int>& confidence) {
    std::vector<int32_t> ids(texts.size(), 0);
    std::vector<bool> keyTaken(keys.size(), false);
    // A key whose index is 0 could not be told from "no key": it is never given.
    for (size_t k = 0; k < keys.size(); ++k)
        keyTaken[k] = keys[k].KeyIdx == 0;
    // A short doubtful text is mostly a rim or an icon read as "I" or "1".
    constexpr size_t kShortestDoubtful = 3;
    TTaking sure(texts.size()), longDoubts(texts.size());
    for (size_t t = 0; t < texts.size(); ++t) {
        sure[t] = t >= doubtful.size() || !doubtful[t];
        longDoubts[t] = !sure[t] && Folded(texts[t], false).size() >= kShortestDoubtful;
    }
    MatchPass(texts, confidence, sure, keys, false, ids, keyTaken);
    MatchPass(texts, confidence, longDoubts, keys, false, ids, keyTaken);
    MatchPass(texts, confidence, sure, keys, true, ids, keyTaken);
    NearPass(texts, sure, keys, ids, keyTaken);
    KeypadPass(texts, sure, keys, ids, keyTaken);
    return ids;
}

int KeysGiven(const std::vector<int32_t>& ids) {
    return int(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id != 0; }));
}

std::vector<TTraceKey> FreeKeys(const std::vector<TTraceKey>& keys,
                                const std::vector<int32_t>& ids) {
    std::vector<TTraceKey> free;
    for (const TTraceKey& key : keys)
        if (std::find(ids.begin(), ids.end(), key.KeyIdx) == ids.end())
            free.push_back(key);
    return free;
}

} // namespace mm
