#include "base/notesmarkdown.h"

#include "base/courselink.h"

#include <QSaveFile>
#include <QStringList>

// Characters that Markdown or HTML would read as markup anywhere in a line.
static const QString kMarkup = QStringLiteral("\\`*_[]<>&!|~#");

QString NotesMarkdown::Stamp(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

QString NotesMarkdown::Escaped(const QString &text)
{
    QString plain;
    plain.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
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
            text += "(" + CourseLink::Make(source.lid, source.cid, note.item, note.seconds) + ")";
        if (!note.text.isEmpty())
            text += ' ' + Escaped(note.text);
        text += '\n';
        previous = &note;
    }
    return text;
}

bool NotesMarkdown::Write(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
