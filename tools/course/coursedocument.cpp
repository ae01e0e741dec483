/*
 * Turns a checked description and the results of packing into the JSON of the course document.
 * Data walks the entries in order and makes one flat array: Common starts each object, then Media,
 * Page or Exam adds what its kind needs. Segments and custom entries carry the common fields
 * alone, and a segment's items follow it rather than being nested in it. Nothing is checked here,
 * so the description must already have passed its reader.
 */
#include "coursedocument.h"

#include "captions/captionfile.h"

namespace {
// The document's "type" of each kind.
const char *typeOf(const Entry &entry)
{
    switch (entry.kind) {
    case Entry::Segment: return "seg";
    case Entry::Video: return "vid";
    case Entry::Audio: return "aud";
    case Entry::Text: return "txt";
    case Entry::Files: return "dls";
    case Entry::Exam: return "exm";
    // A custom entry has no fixed name; the null result makes Common use the entry's own type.
    case Entry::Custom: break;
    }
    return nullptr;
}

QString hex(const QByteArray &id)
{
    return QString::fromLatin1(id.toHex());
}
}

QJsonObject CourseDocument::Info(const CourseDescription &course)
{
    // These keys are written even when their texts are empty, unlike the optional fields of an
    // entry.
    return QJsonObject{ { "name", course.title }, { "img", course.picture }, { "desc", course.description } };
}

QJsonArray CourseDocument::Data(const CourseDescription &course, const QHash<QByteArray, PackedMedia> &media)
{
    QJsonArray data;
    for (const Entry &entry : course.entries) {
        QJsonObject out = Common(entry);
        // An id that is absent from the hash yields a default PackedMedia rather than an error, so
        // the media must be packed before this runs.
        if (entry.isMedia())
            Media(entry, media.value(entry.id), out);
        else if (entry.kind == Entry::Text || entry.kind == Entry::Files)
            Page(entry, out);
        else if (entry.kind == Entry::Exam)
            Exam(entry, out);
        // The array stores a copy, so the object has to be complete before it is appended.
        data.append(out);
    }
    return data;
}

QJsonObject CourseDocument::Common(const Entry &entry)
{
    const char *type = typeOf(entry);
    QJsonObject out{ { "type", type ? QString::fromLatin1(type) : entry.type },
                     { "_id", hex(entry.id) },
                     { "name", entry.title },
                     { "stat", entry.hidden ? 0 : 1 } };
    if (!entry.description.isEmpty())
        out.insert("desc", entry.description);
    return out;
}

void CourseDocument::Media(const Entry &entry, const PackedMedia &packed, QJsonObject &out)
{
    // This time is in milliseconds, while the chapters below give seconds and pages and exams give
    // minutes.
    out.insert("time", packed.milliseconds);
    out.insert("size", QJsonArray{ packed.sizes[0], packed.sizes[1] });
    // The second number is for the low variant, and 0 says that no host holds one. Hosts 0 and 2
    // make mask 5, so the pair is [5, 5] with the variant and [5, 0] without.
    out.insert("cdn", QJsonArray{ entry.hostMask, entry.low ? entry.hostMask : 0 });
    if (!entry.picture.isEmpty())
        out.insert("img", entry.picture);
    QJsonArray chapters;
    for (const Chapter &c : entry.chapters)
        chapters.append(QJsonObject{ { "name", c.title }, { "time", c.at } });
    if (!chapters.isEmpty())
        out.insert("items", chapters);
    // Only the language tags go into the document, sorted as the map keeps them; the source paths
    // stay out.
    if (!entry.captions.isEmpty())
        out.insert(CaptionFile::kField, QJsonArray::fromStringList(entry.captions.keys()));
}

void CourseDocument::Page(const Entry &entry, QJsonObject &out)
{
    out.insert("text", entry.text);
    out.insert("time", entry.minutes);
    if (!entry.pictures.isEmpty())
        out.insert("imgs", QJsonArray::fromStringList(entry.pictures));
}

void CourseDocument::Exam(const Entry &entry, QJsonObject &out)
{
    QJsonArray questions;
    for (const Question &q : entry.questions) {
        // The order of the options must be kept, because the first one is the right answer.
        QJsonObject question{ { "_id", hex(q.id) }, { "desc", q.text }, { "opts", QJsonArray::fromStringList(q.options) } };
        if (!q.picture.isEmpty())
            question.insert("img", q.picture);
        questions.append(question);
    }
    out.insert("items", questions);
    out.insert("exam", QJsonObject{ { "mark", entry.mark },
                                    { "time", entry.minutes },
                                    { "wait", entry.wait },
                                    { "preq", entry.prerequisite ? 1 : 0 },
                                    { "online", entry.online ? 1 : 0 } });
}
