/*
 * Turns a caption payload into plain text with style runs, and back into markup. Read hands each
 * line to readLine, which gives tags to takeTag and entities to readEntity and passes the rest to
 * a TextBuilder; the builder alone writes text and runs and watches the length limit. The open
 * styles live in one Styles object for the whole cue, so a tag opened on one line still holds on
 * the next. Markup goes the other way, escaping the text and wrapping each run in its tags.
 */
#include "captions/cuetext.h"

#include <QHash>
#include <algorithm>
#include <QStringList>

namespace {
// Longest entity name looked at after '&' (";" included).
constexpr int kLongestEntity = 10;
// Tags dropped with their text kept: they colour, mark a language, time or set ruby.
const QStringList kQuietTags = { "c", "lang", "ruby", "rt", "v" };

// Builds a cue's text and runs one character at a time.
class TextBuilder
{
public:
    explicit TextBuilder(Cue &cue) : cue(cue) { cue.text.clear(); cue.runs.clear(); }

    bool Full() const { return full; }

    void Append(const QString &piece, int style)
    {
        for (QChar c : piece)
            Append(c, style);
    }

    void Append(QChar c, int style)
    {
        if (full)
            return;
        // A text of exactly kMostCharacters stays whole; the cut comes with the first character
        // after it.
        if (cue.text.size() >= CueText::kMostCharacters) {
            Cut();
            return;
        }
        if (style != 0) {
            // The last run grows only while the style is the same and the run reaches the end of
            // the text. "<i>ab</i>c<i>d</i>" gives two runs, from 0 with length 2 and from 3 with
            // length 1. EndLine adds its line break outside the runs, so styled text over two
            // lines gives two runs as well.
            if (cue.runs.isEmpty() || cue.runs.last().style != style
                || cue.runs.last().from + cue.runs.last().length != cue.text.size())
                cue.runs.append({ int(cue.text.size()), 0, style });
            ++cue.runs.last().length;
        }
        cue.text.append(c);
    }

    // A line ends: trailing spaces go, and an empty line leaves nothing.
    void EndLine()
    {
        int size = cue.text.size();
        // The line break counts as white space too, so the walk must stop at it or a blank line
        // would eat the break before it. "a  " followed by a line of spaces leaves "a" and one
        // break.
        while (size > 0 && cue.text.at(size - 1).isSpace() && cue.text.at(size - 1) != QChar('\n'))
            --size;
        Shorten(size);
        if (!full && size > 0 && cue.text.at(size - 1) != QChar('\n'))
            cue.text.append(QChar('\n'));
    }

    void Finish()
    {
        // EndLine puts a break after the last line as well; it is taken off here.
        if (cue.text.endsWith(QChar('\n')))
            Shorten(cue.text.size() - 1);
    }

private:
    void Cut()
    {
        int size = cue.text.size();
        // Text arrives one UTF-16 unit at a time, so the limit can fall inside a surrogate pair.
        // The first half goes too, as it is no character alone.
        if (size > 0 && cue.text.at(size - 1).isHighSurrogate())
            --size;
        Shorten(size);
        cue.text.append(QChar(0x2026));
        full = true;
    }

    void Shorten(int size)
    {
        cue.text.truncate(size);
        // Runs are in order and do not overlap, so those past the new end are dropped from the
        // back and only the one then last can still stick out. Shortened to 4, runs 0–2, 3–6 and
        // 7–9 become 0–2 and 3–4.
        while (!cue.runs.isEmpty() && cue.runs.last().from >= size)
            cue.runs.removeLast();
        if (!cue.runs.isEmpty())
            cue.runs.last().length = std::min(cue.runs.last().length, size - cue.runs.last().from);
    }

    Cue &cue;
    bool full = false;
};

QString entity(const QString &name)
{
    static const QHash<QString, QString> named = {
        { "amp", "&" }, { "lt", "<" }, { "gt", ">" }, { "quot", "\"" }, { "apos", "'" },
        { "nbsp", QString(QChar(0x00A0)) }, { "lrm", QString(QChar(0x200E)) }, { "rlm", QString(QChar(0x200F)) },
    };
    if (name.startsWith('#')) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and values above the Unicode range give an empty string, which callers
        // take as "no entity" and keep the text as written. "#65" and "#x41" both give "A".
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString();
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    return named.value(name);
}

// Reads "&name;" at `at`; the character(s) it stands for, or an empty string when it is none.
QString readEntity(const QString &line, int at, int *length)
{
    const int end = line.indexOf(QChar(';'), at);
    // A plain "&" with a semicolon much later in the line is not an entity.
    if (end < 0 || end - at > kLongestEntity)
        return QString();
    const QString value = entity(line.mid(at + 1, end - at - 1));
    *length = end - at + 1;
    return value;
}

QString decodeEntities(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        int length = 0;
        const QString value = text.at(i) == QChar('&') ? readEntity(text, i, &length) : QString();
        if (value.isEmpty()) {
            out.append(text.at(i));
            continue;
        }
        out.append(value);
        // The loop itself steps once more: "&amp;" has length 5, so 4 are skipped here.
        i += length - 1;
    }
    return out;
}

bool isTimestampTag(const QString &tag)
{
    if (tag.isEmpty() || !tag.at(0).isDigit())
        return false;
    for (QChar c : tag)
        if (!c.isDigit() && c != QChar(':') && c != QChar('.'))
            return false;
    return true;
}

// The tag's name: letters up to a class ('.'), a space or the end.
QString tagName(const QString &tag)
{
    int end = 0;
    while (end < tag.size() && tag.at(end).isLetter() && tag.at(end).unicode() < 128)
        ++end;
    // Any other character straight after the letters means this is no known tag: "c.yellow" gives
    // "c", but "h1" gives nothing and stays in the text.
    if (end < tag.size() && tag.at(end) != QChar('.') && !tag.at(end).isSpace())
        return QString();
    return tag.left(end).toLower();
}

int styleOf(const QString &name)
{
    if (name == QLatin1String("i"))
        return CueRun::Italic;
    if (name == QLatin1String("b"))
        return CueRun::Bold;
    if (name == QLatin1String("u"))
        return CueRun::Underline;
    return 0;
}

// The open i, b and u tags.
struct Styles
{
    int open[3] = { 0, 0, 0 };

    void Change(int style, int by)
    {
        const int index = style == CueRun::Italic ? 0 : style == CueRun::Bold ? 1 : 2;
        // Counting keeps nested tags right: in "<i><i>a</i>b</i>" the b is still italic. The floor
        // of zero lets a stray closing tag pass without cancelling a later opening one.
        open[index] = std::max(0, open[index] + by);
    }
    int Bits() const
    {
        return (open[0] ? CueRun::Italic : 0) | (open[1] ? CueRun::Bold : 0) | (open[2] ? CueRun::Underline : 0);
    }
};

// A tag between '<' and '>': true when it means something or is dropped, false when it stays as text.
bool takeTag(const QString &tag, Styles &styles, Cue &cue)
{
    if (isTimestampTag(tag))
        return true;
    const bool closing = tag.startsWith(QChar('/'));
    const QString body = closing ? tag.mid(1) : tag;
    const QString name = tagName(body);
    if (name.isEmpty())
        return false;
    if (const int style = styleOf(name)) {
        styles.Change(style, closing ? -1 : 1);
        return true;
    }
    if (!kQuietTags.contains(name))
        return false;
    // The first <v> that gives a name wins for the whole cue. The name starts after the first
    // white space, past any classes: "v.loud Ann &amp; Bo" gives "Ann & Bo".
    if (name == QLatin1String("v") && !closing && cue.speaker.isEmpty()) {
        int space = 0;
        while (space < body.size() && !body.at(space).isSpace())
            ++space;
        if (space < body.size())
            cue.speaker = decodeEntities(body.mid(space + 1)).simplified();
    }
    return true;
}

void readLine(const QString &line, Styles &styles, Cue &cue, TextBuilder &text)
{
    for (int i = 0; i < line.size() && !text.Full(); ++i) {
        const QChar c = line.at(i);
        if (c == QChar('<')) {
            const int close = line.indexOf(QChar('>'), i + 1);
            // A "<" with no ">" on its line, or with a refused tag, falls through as one
            // character. Reading goes on right behind it, so entities inside a refused tag are
            // still read.
            if (close > i && takeTag(line.mid(i + 1, close - i - 1), styles, cue)) {
                i = close;
                continue;
            }
        } else if (c == QChar('&')) {
            int length = 0;
            const QString value = readEntity(line, i, &length);
            if (!value.isEmpty()) {
                text.Append(value, styles.Bits());
                i += length - 1;
                continue;
            }
        }
        text.Append(c, styles.Bits());
    }
    text.EndLine();
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Escaping these keeps plain text from being read back as a tag or an entity, and a ">" in
        // the speaker's name from ending the <v> tag early.
        if (c == QChar('&'))
            out += QLatin1String("&amp;");
        else if (c == QChar('<'))
            out += QLatin1String("&lt;");
        else if (c == QChar('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString tags(int style, bool closing)
{
    static const char *const names[] = { "i", "b", "u" };
    QString out;
    for (int k = 0; k < 3; ++k) {
        // Closing runs backwards so the tags nest: italic with underline opens as <i><u> and
        // closes as </u></i>.
        const int index = closing ? 2 - k : k;
        if (style & (1 << index))
            out += QLatin1String(closing ? "</" : "<") + QLatin1String(names[index]) + QLatin1Char('>');
    }
    return out;
}
}

void CueText::Read(const QString &payload, Cue &cue)
{
    // takeTag sets the speaker only while it is empty, so a name left from earlier use of the cue
    // would block the new one.
    cue.speaker.clear();
    TextBuilder text(cue);
    Styles styles;
    for (const QString &line : payload.split(QChar('\n'))) {
        if (text.Full())
            break;
        readLine(line, styles, cue, text);
    }
    text.Finish();
}

QString CueText::Markup(const Cue &cue)
{
    QString out;
    if (!cue.speaker.isEmpty())
        out += QLatin1String("<v ") + escaped(cue.speaker) + QLatin1Char('>');
    // End of the text written so far. The loop relies on runs in order without overlap: "abcd"
    // with an italic run from 1 of length 2 gives "a<i>bc</i>d".
    int at = 0;
    for (const CueRun &run : cue.runs) {
        out += escaped(cue.text.mid(at, run.from - at));
        // A styled stretch closes before every line break, so that each line reads alone.
        const QStringList lines = cue.text.mid(run.from, run.length).split(QChar('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out += QChar('\n');
            if (!lines[i].isEmpty())
                out += tags(run.style, false) + escaped(lines[i]) + tags(run.style, true);
        }
        at = run.from + run.length;
    }
    out += escaped(cue.text.mid(at));
    return out;
}
