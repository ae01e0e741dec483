/*
 * Shortens course text to a fixed length and prepares it for plain or rich-text display; Html and
 * Tip both build on Cut.
 */
#include "base/shorttitle.h"

#include <QTextDocument>

QString ShortTitle::Cut(const QString &text)
{
    if (text.size() <= kMaxChars)
        return text;
    int end = kMaxChars;
    // A pair split at the limit would leave half a character, so 199 units are kept instead of
    // 200.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

QString ShortTitle::Html(const QString &text) { return Cut(text).toHtmlEscaped(); }

QString ShortTitle::Tip(const QString &text)
{
    const QString cut = Cut(text);
    if (!Qt::mightBeRichText(cut))
        return cut;
    // The tag makes Qt read the tip as rich text, so the escapes show as the characters typed.
    return QStringLiteral("<span>") + cut.toHtmlEscaped() + QStringLiteral("</span>");
}
