#pragma once
// Reads the word printed on one button with Tesseract, set up once for many buttons.
#include "ButtonFace.h"
#include "TraceError.h"

#include <memory>
#include <string>

namespace mm {

// How a face goes to the OCR. The other form gives it black and white where it would go grey,
// and grey where it would go black and white; the thin one black and white, unsharpened and
// parted nearer the ink's own level, so that blurred letters keep their strokes and holes apart;
// the large one the usual, its letters scaled half as tall again, where small blurred words and
// a lone narrow sign ("1") read better. Each is a second look, as each misreads words another
// reads.
enum class TReadForm { Usual, Other, Thin, Large };

struct TLabel {
    std::string Text;  // UTF-8 without surrounding blanks; empty for a plain face or an icon
    bool Sure = false; // read with the confidence of a printed word, in ink that stands out
    // The letters' height, a part of the face's: about a third on a key, nearly all of it on a
    // word printed on the body that was taken for a key.
    double Tall = 0;
    int Confidence = 0; // the OCR's, 0..100
};

class TLabelReader {
public:
    // English always; Simplified Chinese too when asked (it costs time, so only for models
    // whose key names hold Chinese text), and then the faces go to the OCR grey, not black and
    // white, as a small character's strokes run together in a threshold. Raises TraceError.
    explicit TLabelReader(bool chinese);
    ~TLabelReader();
    TLabelReader(const TLabelReader&) = delete;
    TLabelReader& operator=(const TLabelReader&) = delete;

    // The text printed on the face, and how sure the reading is; nothing for a null face.
    TLabel Read(const TButtonFace& face, TReadForm form = TReadForm::Usual);

private:
    struct TEngine;
    std::unique_ptr<TEngine> engine_;
    bool chinese_;
};

} // namespace mm
