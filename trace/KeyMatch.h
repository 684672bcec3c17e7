#pragma once
// Texts read on buttons matched to a model's key names.
#include "model/ModelRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mm {

struct TTraceKey {
    std::string Name; // GBK, as the key table holds it
    int32_t KeyIdx = 0;
};

// A text as read (UTF-8) in the key table's encoding (GBK).
std::string GbkFromUtf8(const std::string& text);

// A name as names are compared: without spaces, its ASCII letters in upper case (GBK).
std::string FoldedName(const std::string& name);

// Whether a text read (GBK) is `name`, the signs OCR confuses counted as equal.
bool ReadAs(const std::string& text, const std::string& name);

// The words of a text of several, split at its blanks; none for a text of one word.
std::vector<std::string> WordsOf(const std::string& text);

// The keys a traced button may be: the normal layer of the key table, in order.
std::vector<TTraceKey> TraceKeysOf(const TMyModelRecord& model);

// For each text (GBK) the KeyIdx of the key whose name equals it without case and spaces, or 0;
// no key is given twice. Exact matches come first; then, for what is left, signs OCR confuses
// (O and 0; I, L, | and ! and 1; S and 5; B and 8) count as equal; last, a text of four signs
// or more is given the one key whose name it is a sign away from, if no other key's is; and a
// phone keypad's letters ("ABC", "PQRS") read without their digit are given the digit's key.
// A doubtful text (read with little confidence) is given a key only when it is that key's name
// exactly and three bytes long or more, after the others had their exact matches. When more
// texts read as a name than free keys bear it, those read with more confidence (0..100, when
// given) take the keys, in their order.
std::vector<int32_t> MatchKeys(const std::vector<std::string>& texts,
                               const std::vector<TTraceKey>& keys,
                               const std::vector<bool>& doubtful = {},
                               const std::vector<int>& confidence = {});

// How many of the KeyIdx that MatchKeys gives are a key (not 0).
int KeysGiven(const std::vector<int32_t>& ids);

// The keys whose KeyIdx `ids` does not hold yet.
std::vector<TTraceKey> FreeKeys(const std::vector<TTraceKey>& keys,
                                const std::vector<int32_t>& ids);

} // namespace mm
