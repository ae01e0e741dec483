#include "base/notesmarkdown.h"

#include "base/courselink.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

// Characters that Markdown or HTML would read as markup anywhere in a line.
static const QString kMarkup = QStringLiteral("\\`*_[]<>&!|~#");

// The most bytes of an export's name before ".md": file systems take 255, and the file is first
// written beside it under the name and a suffix of its own.
static constexpr int kMaxNameBytes = 200;

// Line and paragraph breaks of every kind, tabs and other controls: each reads as a space.
static bool Break(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

QString NotesMarkdown::Stamp(int seconds)
{
    seconds = std::max(seconds, 0); // a damaged moment reads as the item's start
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

QString NotesMarkdown::Escaped(const QString &text)
{
    QString plain;
    plain.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (Break(c)) {
            plain += ' ';
            continue;
        }
        if (kMarkup.contains(c))
            plain += '\\';
        plain += c;
    }
    return plain;
}

QString NotesMarkdown::Text(const NotesSource &source, const QList<Note> &notes)
{
    const bool links = !source.lid.isEmpty();
    QString text = "# " + Escaped(source.title) + "\n";
    QStringList about;
    if (source.date.isValid())
        about << source.date.toString(Qt::ISODate);
    if (links) {
        about << "<" + CourseLink::Course(source.lid, source.cid) + ">";
    }
    if (!about.isEmpty())
        text += "\n" + about.join(QStringLiteral(" · ")) + "\n";
    const QString itemLevel = source.segments.isEmpty() ? QStringLiteral("## ") : QStringLiteral("### ");
    const Note *previous = nullptr;
    QString segment;
    for (const Note &note : notes) {
        if (!previous || previous->item != note.item || previous->number != note.number) {
            const QString now = source.segments.value(note.item);
            if (!now.isEmpty() && now != segment)
                text += "\n## " + Escaped(now) + "\n";
            segment = now.isEmpty() ? segment : now;
            text += "\n" + itemLevel + QString::number(note.number) + ". " + Escaped(note.title) + "\n\n";
        }
        text += "- [" + Stamp(note.seconds) + "]";
        if (links)
            text += "(" + CourseLink::Make(source.lid, source.cid, note.item, std::max(note.seconds, 0)) + ")";
        if (!note.text.isEmpty())
            text += ' ' + Escaped(note.text);
        text += '\n';
        // What was said at that moment, quoted under the note.
        if (!note.caption.isEmpty())
            text += "\n  > " + Escaped(note.caption) + "\n\n";
        previous = &note;
    }
    return text;
}

QString NotesMarkdown::FileName(const QString &courseTitle)
{
    static const QRegularExpression reserved(QStringLiteral("[/\\\\:*?\"<>|]"));
    QString name;
    name.reserve(courseTitle.size());
    for (const QChar c : courseTitle)
        if (c.category() != QChar::Other_Format)
            name += Break(c) ? QChar(' ') : c;
    name.replace(reserved, QStringLiteral(" "));
    int start = 0;
    while (start < name.size() && (name.at(start) == '.' || name.at(start) == ' '))
        ++start;
    // Cut to what a file system takes, at a character's end (a UTF-16 unit is at most 3 bytes
    // of UTF-8, a pair 4).
    name = name.mid(start, kMaxNameBytes);
    if (!name.isEmpty() && name.at(name.size() - 1).isHighSurrogate())
        name.chop(1);
    while (name.toUtf8().size() > kMaxNameBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("notes") : name) + QStringLiteral(".md");
}

bool NotesMarkdown::Write(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // Unbuffered, so that a disk that refuses the bytes fails the write itself: a failed flush
    // inside commit() would go unreported and replace the file with what fitted.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() &&
        file.flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
