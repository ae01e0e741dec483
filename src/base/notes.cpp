#include "base/notes.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QSqlError>
#include <QVariant>


// Characters of a note that a tool tip shows; the rest is cut with an ellipsis.
static constexpr int kTipLength = 1000;

bool Notes::CreateTable()
{
    return OwnTable{"notes",
                    "CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, "
                    "mid BLOB, num INTEGER, item TEXT, at INTEGER, text TEXT, caption TEXT)",
                    "id lid cid mid num item at text caption", "id",
                    {QStringLiteral("CREATE INDEX IF NOT EXISTS notes_course ON notes (lid, cid)")}}
        .Ensure();
}

qint64 Notes::Add(const QByteArray &lid, const QByteArray &cid, const Note &note, QString *error)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO notes (lid, cid, mid, num, item, at, text, caption) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value : {QVariant(lid), QVariant(cid), QVariant(note.item),
                                  QVariant(note.number), QVariant(note.title),
                                  QVariant(note.seconds), QVariant(note.text), QVariant(note.caption)})
        query.addBindValue(value);
    if (query.exec())
        return query.lastInsertId().toLongLong();
    if (error)
        *error = query.lastError().text();
    return 0;
}

bool Notes::SetText(qint64 id, const QString &text)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE notes SET text = ? WHERE id = ?"));
    query.addBindValue(text);
    query.addBindValue(id);
    return query.exec() && query.numRowsAffected() == 1;
}

bool Notes::Remove(qint64 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM notes WHERE id = ?"));
    query.addBindValue(id);
    return query.exec() && query.numRowsAffected() == 1;
}

QList<Note> Notes::Course(const QByteArray &lid, const QByteArray &cid)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT id, mid, num, item, at, text, caption FROM notes "
                                 "WHERE lid = ? AND cid = ? ORDER BY num, mid, at, id"));
    query.addBindValue(lid);
    query.addBindValue(cid);
    QList<Note> notes;
    if (!query.exec())
        return notes;
    while (query.next())
        notes.append({query.value(0).toLongLong(), query.value(1).toByteArray(),
                      query.value(2).toInt(), query.value(3).toString(), query.value(4).toInt(),
                      query.value(5).toString(), query.value(6).toString()});
    return notes;
}

QString Notes::Excerpt(const QString &text)
{
    return text.size() > kTipLength ? text.left(kTipLength) + QChar(0x2026) : text;
}
