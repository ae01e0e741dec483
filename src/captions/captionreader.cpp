/*
 * Turns the bytes of a WebVTT or SRT file into a CaptionTrack and notes what it had to leave out
 * or found odd. Read runs the steps in order: Decode gives text with uniform line breaks, Blocks
 * groups its lines, ReadBlock makes a cue of each block and Fit trims the cues to the item's
 * length. A block that does not read is noted and skipped, and the rest still loads. Each Read
 * clears the faults of the one before.
 */
#include "captions/captionreader.h"

#include "captions/cuetext.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace {
const QString kArrow = QStringLiteral("-->");

bool isBlank(const QString &line)
{
    for (QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

// A WebVTT file's header and its blocks that hold no cue.
bool isVttHeader(const QString &line)
{
    // The word must end there, so a first line such as "WEBVTTX" is no header.
    return line.startsWith(QLatin1String("WEBVTT"))
        && (line.size() == 6 || line.at(6) == QChar(' ') || line.at(6) == QChar('\t'));
}
bool isVttOther(const QString &line)
{
    for (const char *word : { "NOTE", "STYLE", "REGION" }) {
        // A longer word such as "NOTES" does not count, so it can still be a cue's identifier.
        const int n = int(qstrlen(word));
        if (line.startsWith(QLatin1String(word)) && (line.size() == n || line.at(n).isSpace()))
            return true;
    }
    return false;
}
}

QString CaptionReader::FirstFault() const
{
    if (faults.isEmpty())
        return QString();
    const Fault &f = faults.first();
    return f.line > 0 ? QStringLiteral("line %1: %2").arg(f.line).arg(f.what) : f.what;
}

qint64 CaptionReader::Time(const QString &text)
{
    // Fields from the end: milliseconds (1-3 digits, after '.' or ','), seconds, minutes, hours.
    const QString t = text.trimmed();
    // Index 0 holds milliseconds, 1 seconds, 2 minutes and 3 hours. "01:02.500" fills 500, 2 and 1
    // and gives 62500; the hours may be missing.
    int fields[4] = { 0, 0, 0, 0 };
    int digits[4] = { 0, 0, 0, 0 };
    int field = 0;
    for (int i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            // At most five digits for hours, three for milliseconds and two for the others, which
            // keeps the sums far from overflowing.
            if (digits[field] >= (field == 3 ? 5 : field == 0 ? 3 : 2))
                return -1;
            // Digits come lowest first, so each is worth ten times the one read before it in its
            // field.
            int scale = 1;
            for (int d = 0; d < digits[field]; ++d)
                scale *= 10;
            fields[field] += (c.unicode() - '0') * scale;
            ++digits[field];
        } else if (((c == QChar('.') || c == QChar(',')) && field == 0) || (c == QChar(':') && (field == 1 || field == 2))) {
            if (digits[field] == 0)
                return -1;
            ++field;
        } else {
            return -1;
        }
        // Refuses a separator at the very start, as in ":01:02.500", where the hours field was
        // opened but got no digit.
        if (digits[field] == 0 && i == 0)
            return -1;
    }
    // Minutes are required, so "02.500" fails, as does empty text. Minutes stop at 59 even without
    // hours: "75:00.000" is refused.
    if (field < 2 || digits[0] == 0 || digits[1] == 0 || digits[2] == 0 || fields[1] > 59 || fields[2] > 59)
        return -1;
    // Short fractions are scaled up to thousandths: ".5" becomes 500 and ".05" becomes 50.
    for (int d = digits[0]; d < 3; ++d)
        fields[0] *= 10;
    return ((qint64(fields[3]) * 60 + fields[2]) * 60 + fields[1]) * 1000 + fields[0];
}

QString CaptionReader::Decode(const QByteArray &bytes, bool *utf8)
{
    QTextCodec::ConverterState state;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    *utf8 = state.invalidChars == 0;
    // Latin-1 gives a character for every byte, so the timings, being ASCII, still read and only
    // accented or non-Latin text may look wrong.
    if (!*utf8)
        text = QString::fromLatin1(bytes);
    // A byte order mark left in front would keep the first line from matching the header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The pairs go first: replacing lone '\r' before them would make two breaks of each, and the
    // blank lines so made would end blocks early.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    text.replace(QChar(0), QChar(0xFFFD));
    return text;
}

QVector<CaptionReader::Block> CaptionReader::Blocks(const QString &text)
{
    QVector<Block> blocks;
    const QStringList lines = text.split(QChar('\n'));
    Block block;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // A timing line starts a cue even where no blank line came before it.
        const bool starts = line.contains(kArrow) && !block.lines.isEmpty()
                         && !(block.lines.size() == 1 && !block.lines[0].contains(kArrow));
        // `starts` stays false when the block holds a single line without an arrow, which is taken
        // as an identifier: "7" and the timing under it remain one block. When the block already
        // has a timing, the next timing line closes it and opens a new one.
        if (isBlank(line) || starts) {
            if (!block.lines.isEmpty())
                blocks.append(block);
            block = Block();
            if (isBlank(line))
                continue;
        }
        // Counted from 1, as faults report it; blank lines before a block do not shift the number.
        if (block.lines.isEmpty())
            block.line = i + 1;
        block.lines.append(line);
    }
    // The last block may have no blank line after it, so it is added here.
    if (!block.lines.isEmpty())
        blocks.append(block);
    return blocks;
}

CaptionTrack CaptionReader::Read(const QByteArray &bytes)
{
    faults.clear();
    bool utf8 = true;
    const QString text = Decode(bytes, &utf8);
    if (!utf8)
        Note(0, QStringLiteral("the file is not UTF-8"));
    QVector<Block> blocks = Blocks(text);
    // Besides dropping the header block, `vtt` makes ReadBlock pass over NOTE, STYLE and REGION
    // blocks without a fault; in an SRT file those words have no special meaning.
    const bool vtt = !blocks.isEmpty() && isVttHeader(blocks.first().lines.first());
    if (vtt)
        blocks.removeFirst();
    QVector<Cue> cues;
    cues.reserve(blocks.size());
    for (const Block &block : blocks)
        ReadBlock(block, vtt, cues);
    Fit(cues);
    return CaptionTrack(std::move(cues));
}

void CaptionReader::ReadBlock(const Block &block, bool vtt, QVector<Cue> &cues)
{
    if (vtt && isVttOther(block.lines.first()))
        return;
    // An identifier (a WebVTT cue's name, an SRT cue's number) may come before the timing.
    const int timing = block.lines.first().contains(kArrow) ? 0 : 1;
    // The size is tested first: a block of one line without an arrow has `timing` 1, which is
    // beyond its end.
    if (timing >= block.lines.size() || !block.lines[timing].contains(kArrow)) {
        Note(block.line, QStringLiteral("a block without a timing line (\"00:00:01.000 --> 00:00:04.000\")"));
        return;
    }
    Cue cue;
    if (!ReadTiming(block.lines[timing], block.line + timing, cue))
        return;
    CueText::Read(block.lines.mid(timing + 1).join(QChar('\n')), cue);
    if (cue.text.size() > CueText::kMostCharacters)
        Note(block.line, QStringLiteral("a cue longer than %1 characters (cut)").arg(CueText::kMostCharacters));
    // Such a cue is noted but kept.
    if (!cues.isEmpty() && cue.start < cues.last().start)
        Note(block.line, QStringLiteral("a cue that starts before the one above it"));
    cues.append(cue);
}

bool CaptionReader::ReadTiming(const QString &line, int number, Cue &cue)
{
    const int arrow = line.indexOf(kArrow);
    const QString rest = line.mid(arrow + kArrow.size()).trimmed();
    int space = 0;
    // The end time stops at the first space and the cue settings follow. In "00:04.000 line:90%"
    // `space` is 9, so Time gets "00:04.000" and LineSetting gets " line:90%".
    while (space < rest.size() && !rest.at(space).isSpace())
        ++space;
    if (space == rest.size())
        space = -1;
    cue.start = Time(line.left(arrow));
    cue.end = Time(space < 0 ? rest : rest.left(space));
    if (cue.start < 0 || cue.end < 0) {
        Note(number, QStringLiteral("a time that does not read: \"%1\"").arg(line.left(80)));
        return false;
    }
    // A cue of zero length is refused too, so the cues that pass have an end after their start.
    if (cue.end <= cue.start) {
        Note(number, QStringLiteral("a cue that ends before it starts"));
        return false;
    }
    if (space >= 0)
        cue.line = LineSetting(rest.mid(space));
    return true;
}

CueLine CaptionReader::LineSetting(const QString &settings)
{
    // The setting must stand at the start or after a space, so "line:" inside a longer word is
    // passed over. "line:-1" gives Number -1 and "line:90%" gives Percent 90, while "line:1.5" and
    // "line:120%" leave the default.
    static const QRegularExpression re(QStringLiteral("(?:^|\\s)line:(-?\\d+(?:\\.\\d+)?)(%?)"));
    const QRegularExpressionMatch m = re.match(settings);
    CueLine line;
    if (!m.hasMatch())
        return line;
    const double value = m.captured(1).toDouble();
    if (m.captured(2).isEmpty()) {
        if (m.captured(1).contains(QChar('.')))
            return line;
        line.kind = CueLine::Number;
        line.value = qBound(-1000.0, value, 1000.0);
    } else if (value >= 0 && value <= 100) {
        line.kind = CueLine::Percent;
        line.value = value;
    }
    return line;
}

void CaptionReader::Fit(QVector<Cue> &cues)
{
    // A length of zero or less sets no limit, and the cues stay as read.
    if (length <= 0)
        return;
    QVector<Cue> inside;
    inside.reserve(cues.size());
    for (Cue &cue : cues) {
        // Tested before the end is cut, so a cue that is kept still ends after it starts. With a
        // length of 10000 ms, 9000-12000 becomes 9000-10000, and a cue starting at 10000 is
        // dropped.
        if (cue.start >= length) {
            Note(0, QStringLiteral("a cue at %1 s, after the item's end").arg(cue.start / 1000));
            continue;
        }
        if (cue.end > length) {
            Note(0, QStringLiteral("a cue that runs past the item's end (cut there)"));
            cue.end = length;
        }
        inside.append(std::move(cue));
    }
    cues = std::move(inside);
}
