#include "Trace.h"

#include "ButtonFace.h"
#include "ButtonFinder.h"
#include "LabelReader.h"
#include "Upright.h"
#include "platform/Gbk.h"

#include <QString>
#include <algorithm>

namespace mm {

namespace {

bool HasChinese(const std::vector<TTraceKey>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const TTraceKey& k) {
        return std::any_of(k.Name.begin(), k.Name.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

std::string GbkFromUtf8(const std::string& text) {
    return GbkFromUtf16(QString::fromStdString(text).toStdU16String());
}

} // namespace

TTraceResult TracePicture(const QImage& picture, const std::vector<TTraceKey>& keys,
                          const TTraceProgress& progress) {
    const std::vector<TButtonOutline> outlines = FindButtons(picture);
    TLabelReader reader(HasChinese(keys));
    const double upright = UprightAngle(picture, outlines, reader);
    std::vector<std::string> texts;
    std::vector<bool> doubtful;
    for (const TButtonOutline& outline : outlines) {
        const TLabel label = reader.Read(ButtonFace(picture, outline, upright));
        texts.push_back(GbkFromUtf8(label.Text));
        doubtful.push_back(!label.Sure);
        if (progress)
            progress(int(texts.size()), int(outlines.size()));
    }
    const std::vector<int32_t> ids = MatchKeys(texts, keys, doubtful);
    TTraceResult result;
    for (size_t i = 0; i < outlines.size(); ++i) {
        TSpotData spot;
        spot.Shape = outlines[i].Shape;
        spot.Points = outlines[i].Points;
        // A doubtful reading stays only as the name of the key it was given.
        spot.Hint = doubtful[i] && ids[i] == 0 ? std::string() : texts[i];
        spot.ID = ids[i];
        result.Spots.push_back(std::move(spot));
        result.Matched += ids[i] != 0 ? 1 : 0;
    }
    return result;
}

} // namespace mm
