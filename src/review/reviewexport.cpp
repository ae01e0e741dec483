/*
 * Formats cards and study entries as text in memory and leaves the writing of files to the caller.
 * The CSV functions pass their header and records through Row, which quotes fields with CsvField;
 * CardsText uses HtmlField instead, since its format relies on tabs and line ends staying out of
 * the fields. Both card exports carry the link from MomentLink. The course names are passed in,
 * keyed by lid + cid as CourseNames builds them, and a course missing there gets an empty name.
 */
#include "review/reviewexport.h"

#include "base/courselibrary.h"
#include "base/notesmarkdown.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

static const QString kLineEnd = QStringLiteral("\r\n");

QHash<QByteArray, QString> ReviewExport::CourseNames()
{
    QHash<QByteArray, QString> names;
    QList<CourseLibrary::Listed> courses;
    QSqlError error;
    CourseLibrary::List(courses, &error);
    // The name sits in the course's JSON info; when that does not parse or has no name, the entry
    // is an empty string.
    for (const CourseLibrary::Listed &course : courses)
        names.insert(course.lid + course.cid,
                     QJsonDocument::fromJson(course.info.toUtf8()).object().value(QStringLiteral("name")).toString());
    return names;
}

QString ReviewExport::CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones go on, so say "hi" becomes "say ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

static QString Row(const QStringList &fields)
{
    QStringList out;
    for (const QString &field : fields)
        out << ReviewExport::CsvField(field);
    return out.join(QLatin1Char(',')) + kLineEnd;
}

static QString Key(const QByteArray &lid, const QByteArray &cid)
{
    // Hex digits never include a dash, so the key can be split back into its two parts.
    return QString::fromLatin1(lid.toHex() + '-' + cid.toHex());
}

// Day 0 stands for no day, as in a card never answered, and gives an empty field.
static QString Day(qint64 julian) { return julian > 0 ? QDate::fromJulianDay(julian).toString(Qt::ISODate) : QString(); }

QString ReviewExport::MomentLink(const ReviewCard &card)
{
    return QStringLiteral("kaverlon:%1?item=%2&t=%3")
        .arg(Key(card.lid, card.cid), QString::fromLatin1(card.note.item.toHex()))
        .arg(card.note.seconds);
}

QString ReviewExport::CardsCsv(const QList<ReviewCard> &cards, const QHash<QByteArray, QString> &names)
{
    QString text = Row({"course", "course_key", "item_number", "item", "moment", "text", "due", "last_review",
                        "stability", "difficulty", "reviews", "lapses", "link"});
    // The fields must keep the order of the header above. QString::number ignores the locale and
    // writes a decimal point, so a number never brings in a comma.
    for (const ReviewCard &card : cards)
        text += Row({names.value(card.lid + card.cid), Key(card.lid, card.cid), QString::number(card.note.number),
                     card.note.title, NotesMarkdown::Stamp(card.note.seconds), card.note.text, Day(card.due),
                     Day(card.last), QString::number(card.memory.stability, 'f', 4),
                     QString::number(card.memory.difficulty, 'f', 4), QString::number(card.reps),
                     QString::number(card.lapses), MomentLink(card)});
    return text;
}

QString ReviewExport::StudyCsv(const QList<StudyLog::Entry> &entries, const QHash<QByteArray, QString> &names)
{
    QString text = Row({"day", "course", "course_key", "item_id", "learner_seconds", "media_seconds",
                        "silence_saved_seconds"});
    for (const StudyLog::Entry &entry : entries)
        text += Row({entry.day.toString(Qt::ISODate), names.value(entry.lid + entry.cid), Key(entry.lid, entry.cid),
                     QString::fromLatin1(entry.item.toHex()), QString::number(entry.learner, 'f', 1),
                     QString::number(entry.media, 'f', 1), QString::number(entry.silence, 'f', 1)});
    return text;
}

// A field of the tab-separated file: HTML, on one line, without tabs.
static QString HtmlField(const QString &text)
{
    // Escaping comes first, or the inserted <br> tags would be escaped too. The pair \r\n is
    // replaced before its single characters, or one line break would become two.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\t'), QLatin1Char(' '));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return html;
}

QString ReviewExport::CardsText(const QList<ReviewCard> &cards, const QHash<QByteArray, QString> &names)
{
    QString text = QStringLiteral("#separator:tab\n#html:true\n#columns:Front\tBack\n");
    for (const ReviewCard &card : cards) {
        const QString link = MomentLink(card);
        // The title goes in last, so a "%1" inside it is not taken for a placeholder. The <br>
        // before the course name is added outside HtmlField to stay markup.
        const QString front = HtmlField(QStringLiteral("%1 %2. %3").arg(NotesMarkdown::Stamp(card.note.seconds))
                                            .arg(card.note.number)
                                            .arg(card.note.title)) +
                              QStringLiteral("<br>") + HtmlField(names.value(card.lid + card.cid));
        // Escaping turns the link's & into &amp;, and the one argument fills both the address and
        // the visible text. The arg call applies to the literal alone, so percent signs in the
        // note's text stay untouched.
        const QString back = HtmlField(card.note.text) + QStringLiteral("<br><a href=\"%1\">%1</a>").arg(link.toHtmlEscaped());
        text += front + QLatin1Char('\t') + back + QLatin1Char('\n');
    }
    return text;
}
