#include "base/notesmarkdown.h"

#include <QSaveFile>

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

QString NotesMarkdown::Text(const QString &courseTitle, const QList<Note> &notes)
{
    QString text = "# " + Escaped(courseTitle) + "\n";
    const Note *previous = nullptr;
    for (const Note &note : notes) {
        if (!previous || previous->item != note.item || previous->number != note.number)
            text += "\n## " + Escaped(note.title) + "\n\n";
        text += "- [" + Stamp(note.seconds) + "]";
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
