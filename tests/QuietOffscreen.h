#pragma once
// The offscreen platform notes on every show, raise and keyboard grab that it cannot do them, and
// Qt that there is no runtime folder: thousands of lines in a window test, enough to push a
// failure's own report out of a shortened log. Nothing else is hidden.
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace mm::test {

inline void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QStringLiteral("This plugin does not support")) &&
        !text.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace mm::test
