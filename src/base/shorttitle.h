#pragma once

#include <QString>

// A title or name from a course document as the interface shows it: plain text, never markup,
// and cut to kMaxChars characters first, so that an endless title costs no more to lay out or
// elide than a long one.
class ShortTitle
{
public:
    // Characters kept of a title; eliding to the width shown cuts further.
    static constexpr int kMaxChars = 200;

    // The first kMaxChars characters, with an ellipsis when the title was longer. A character
    // of two UTF-16 units is kept whole or not at all.
    static QString Cut(const QString &text);
    // The cut title escaped for a rich-text label or page.
    static QString Html(const QString &text);
    // A tool tip that shows the cut title as written, even when it looks like markup.
    static QString Tip(const QString &text);
};
