/*
 * Reads the segments and items of a description into the course's entries, in the order they are
 * written. Each item passes through Common, then the reader of its kind, then Finish, and is
 * appended only when all of them succeed. Along the way, pictures and offered files are registered
 * in the course's maps, and entries keep just the file names. Everything shares one error string,
 * and reading stops at the first problem. The course's file and cid must be set beforehand, since
 * messages and ids are built from them.
 */
#include "entryreader.h"

#include "captions/captionfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Options a question may carry: the player lays out at most four.
constexpr int kMostOptions = 4;
// Longest time allowed for an exam and longest wait after a failed attempt, in minutes.
constexpr int kMostMinutes = 24 * 60;
// Thirty days, or 43200 minutes.
constexpr int kMostWait = 30 * 24 * 60;
// The path a page uses for its pictures; the player puts the course's picture folder in its place.
const QString kPictureRef = QStringLiteral("/img");

// The first character may not be a dot or a dash, so names such as ".hidden" and "-a.png" are
// refused.
const QRegularExpression &plainName()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    return re;
}

// Hours are optional and minutes have no upper limit, so "90:00" is accepted; seconds take two
// digits and stay below 60.
const QRegularExpression &clockTime()
{
    static const QRegularExpression re(QStringLiteral("^(?:(\\d+):)?(\\d+):([0-5]\\d)$"));
    return re;
}

// Feeds the file through the hash from the device, so a large file need not be held in memory as a
// whole.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        hash.addData(&f);
    return hash.result();
}

struct KindName
{
    const char *name;
    Entry::Kind kind;
};
// Segment is left out on purpose: Item uses it to mean that no name matched.
const KindName kKinds[] = {
    { "video", Entry::Video }, { "audio", Entry::Audio }, { "text", Entry::Text },
    { "files", Entry::Files }, { "exam", Entry::Exam }, { "custom", Entry::Custom },
};
// The document's own kinds, which a custom entry may not claim.
const QStringList kDocumentKinds = { "seg", "vid", "aud", "txt", "dls", "exm" };
}

EntryReader::EntryReader(CourseDescription *course, const QDir &base, int defaultHosts, QString *error)
    : course(course), base(base), defaultHosts(defaultHosts), error(error)
{
}

bool EntryReader::Segment(const QJsonValue &value, int index)
{
    // The id is read directly, before any check, just to name the segment in messages. If it is
    // missing or not a text, the position counted from 1 is used.
    const QString key = value.toObject().value(QStringLiteral("id")).toString();
    const QString place = key.isEmpty() ? QStringLiteral("segment %1").arg(index + 1)
                                        : QStringLiteral("segment \"%1\"").arg(key);
    DescriptionFields fields(value.toObject(), course->file + QStringLiteral(": ") + place, base, error);
    if (!value.isObject())
        return fields.Fail(QStringLiteral("must be an object"));
    Entry entry;
    entry.kind = Entry::Segment;
    // The items are fetched before Finish so that their key counts as known; they are read further
    // down.
    const QJsonArray items = fields.Array(QStringLiteral("items"));
    if (!Common(fields, entry) || !fields.Finish())
        return false;
    // The segment goes in before its items, because an entry belongs to the nearest segment ahead
    // of it.
    course->entries.append(entry);
    return Items(items, place + QStringLiteral(", "));
}

bool EntryReader::Items(const QJsonArray &items, const QString &where)
{
    for (int i = 0; i < items.size(); ++i) {
        const QString key = items[i].toObject().value(QStringLiteral("id")).toString();
        // An item with an id is named by it alone. Otherwise its position is given within its
        // segment, as in: segment "intro", item 2.
        const QString place = key.isEmpty() ? QStringLiteral("%1item %2").arg(where).arg(i + 1)
                                            : QStringLiteral("item \"%1\"").arg(key);
        if (!Item(items[i], course->file + QStringLiteral(": ") + place))
            return false;
    }
    return true;
}

bool EntryReader::Item(const QJsonValue &value, const QString &place)
{
    DescriptionFields fields(value.toObject(), place, base, error);
    if (!value.isObject())
        return fields.Fail(QStringLiteral("must be an object"));
    const QString kind = fields.Text(QStringLiteral("kind"), true);
    Entry entry;
    // Segment stands for "not recognized" here, so an item whose kind is "segment" is refused as
    // well.
    entry.kind = Entry::Segment;
    for (const KindName &k : kKinds)
        if (kind == QLatin1String(k.name))
            entry.kind = k.kind;
    // When the kind is missing or not a text, that problem is already recorded, and Common returns
    // false because of it.
    if (fields.Ok() && entry.kind == Entry::Segment)
        return fields.Fail(QStringLiteral("unknown kind \"%1\" (video, audio, text, files, exam or custom)").arg(kind));
    // The kind must be set before this call, since Common requires a title for every kind but
    // custom.
    if (!Common(fields, entry))
        return false;
    bool ok = true;
    if (entry.isMedia())
        ok = Media(fields, entry);
    else if (entry.kind == Entry::Text || entry.kind == Entry::Files)
        ok = Page(fields, entry);
    else if (entry.kind == Entry::Exam)
        ok = Exam(fields, entry);
    else {
        // A missing type leaves ok true, but it is recorded and makes Finish fail below.
        entry.type = fields.Text(QStringLiteral("type"), true);
        if (kDocumentKinds.contains(entry.type))
            ok = fields.Fail(QStringLiteral("type \"%1\" is a kind of its own; describe the entry with that kind").arg(entry.type));
    }
    // Finish runs after the kind's own reader, so a key that belongs to another kind is refused as
    // unknown.
    if (!ok || !fields.Finish())
        return false;
    course->entries.append(entry);
    return true;
}

bool EntryReader::Common(DescriptionFields &fields, Entry &entry)
{
    entry.key = fields.Text(QStringLiteral("id"), true);
    entry.title = fields.Text(QStringLiteral("title"), entry.kind != Entry::Custom);
    entry.description = fields.Text(QStringLiteral("description"));
    entry.hidden = fields.Flag(QStringLiteral("hidden"));
    entry.place = fields.Place();
    if (!fields.Ok())
        return false;
    // The course id is part of the scope, so the same key in two courses gives different ids,
    // unless the key is 24 hex digits and is taken as it stands.
    entry.id = CourseDescription::Id(QStringLiteral("entry ") + course->cid.toHex(), entry.key);
    // Ids are compared rather than keys, so one hex id written in upper and in lower case counts
    // as a duplicate. Segments and items share this set.
    if (ids.contains(entry.id))
        return fields.Fail(QStringLiteral("id \"%1\" is used twice").arg(entry.key));
    ids.insert(entry.id);
    return true;
}

bool EntryReader::Media(DescriptionFields &fields, Entry &entry)
{
    entry.source = fields.File(QStringLiteral("source"), true);
    entry.hostMask = fields.Hosts(QStringLiteral("hosts"), defaultHosts);
    // Only one of the two keys is asked for, so "picture" on a video or "low" on an audio entry
    // ends as an unknown key.
    if (entry.kind == Entry::Video)
        entry.low = fields.Flag(QStringLiteral("low"));
    else
        entry.picture = Picture(fields, fields.File(QStringLiteral("picture")), QStringLiteral("\"picture\""));
    return fields.Ok() && Chapters(fields, entry) && Captions(fields, entry);
}

bool EntryReader::Captions(DescriptionFields &fields, Entry &entry)
{
    const QJsonValue value = fields.Value(QStringLiteral("captions"));
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return fields.Fail(QStringLiteral("\"captions\" must name a caption file by language, such as {\"en\": \"talk.en.vtt\"}"));
    const QJsonObject tracks = value.toObject();
    for (auto it = tracks.begin(); it != tracks.end() && fields.Ok(); ++it) {
        const QString what = QStringLiteral("\"captions\" \"%1\"").arg(it.key());
        if (!CaptionFile::IsLanguage(it.key()))
            return fields.Fail(QStringLiteral("%1: not a language tag such as \"en\" or \"fa-IR\"").arg(what));
        // JSON keys that differ in case are different keys, so "en" and "EN" can both be present;
        // they mean one language and are refused here.
        for (const QString &other : entry.captions.keys())
            if (other.compare(it.key(), Qt::CaseInsensitive) == 0)
                return fields.Fail(QStringLiteral("%1: the language is given twice").arg(what));
        // If the file is not usable, an empty path is inserted, but the problem is recorded, which
        // ends the loop and keeps the entry out of the course.
        entry.captions.insert(it.key(), fields.FileAt(it.value(), what));
    }
    return fields.Ok();
}

bool EntryReader::Chapters(DescriptionFields &fields, Entry &entry)
{
    const QJsonArray chapters = fields.Array(QStringLiteral("chapters"));
    for (int i = 0; i < chapters.size() && fields.Ok(); ++i) {
        // Each chapter has its own set of asked keys and its own place in messages, but reports
        // into the same error string.
        DescriptionFields chapter(chapters[i].toObject(), fields.Place() + QStringLiteral(", chapter %1").arg(i + 1),
                                  base, error);
        Chapter c;
        c.title = chapter.Text(QStringLiteral("title"), true);
        const QJsonValue at = chapter.Value(QStringLiteral("at"));
        // A number turns into an empty string here, which does not match, so it falls through to
        // the test for plain seconds.
        const QRegularExpressionMatch clock = clockTime().match(at.toString());
        if (clock.hasMatch())
            c.at = (clock.captured(1).toInt() * 60 + clock.captured(2).toInt()) * 60 + clock.captured(3).toInt();
        else if (at.isDouble() && at.toDouble() >= 0 && at.toDouble() == at.toInt())
            c.at = at.toInt();
        else
            chapter.Fail(QStringLiteral("\"at\" must be seconds or a time such as \"1:30\""));
        // Start times must strictly increase, so two chapters at the same second are refused. The
        // first one need not begin at 0.
        if (chapter.Ok() && !entry.chapters.isEmpty() && c.at <= entry.chapters.last().at)
            chapter.Fail(QStringLiteral("begins before the chapter above it ends"));
        if (!chapter.Finish())
            return false;
        entry.chapters.append(c);
    }
    return fields.Ok();
}

bool EntryReader::Page(DescriptionFields &fields, Entry &entry)
{
    const QString page = fields.File(QStringLiteral("page"));
    const QString inline_ = fields.Text(QStringLiteral("text"));
    // The two sides are equal when both sources are given or neither is, and both cases are
    // errors. An empty "text" still counts as given, because Has looks for the key and not at its
    // value.
    if (fields.Ok() && page.isEmpty() == !fields.Has(QStringLiteral("text")))
        return fields.Fail(QStringLiteral("give either \"page\" (an HTML file) or \"text\" (HTML)"));
    entry.text = inline_;
    if (fields.Ok() && !page.isEmpty()) {
        QFile f(page);
        if (!f.open(QIODevice::ReadOnly))
            return fields.Fail(QStringLiteral("\"page\": %1: %2").arg(page, f.errorString()));
        entry.text = QString::fromUtf8(f.readAll());
    }
    entry.minutes = fields.Number(QStringLiteral("minutes"), 0, kMostMinutes);
    const QJsonArray pictures = fields.Array(QStringLiteral("pictures"));
    for (int i = 0; i < pictures.size() && fields.Ok(); ++i) {
        const QString what = QStringLiteral("\"pictures\" %1").arg(i + 1);
        // Picture registers the source path with the course and returns the bare file name, which
        // is what the page text refers to.
        entry.pictures.append(Picture(fields, fields.FileAt(pictures[i], what), what));
    }
    // "files" is asked for on a files page only, so a text page that has it is refused by Finish.
    if (entry.kind == Entry::Files) {
        const QJsonArray files = fields.Array(QStringLiteral("files"));
        for (int i = 0; i < files.size() && fields.Ok(); ++i) {
            const QString what = QStringLiteral("\"files\" %1").arg(i + 1);
            entry.files.append(Register(course->files, fields, fields.FileAt(files[i], what), what));
        }
    }
    // This check comes last, as it needs the final text and the full list of pictures.
    return fields.Ok() && PageReferences(fields, entry);
}

// The player replaces every "/img" of a page with its picture folder, so each one must be the
// start of a reference to one of the page's own pictures.
bool EntryReader::PageReferences(DescriptionFields &fields, const Entry &entry)
{
    // \G ties the match to the offset passed in, so the slash and name must follow "/img"
    // directly. "/img/a.png" captures "a.png", while "/imgs/a.png" does not match and is refused.
    static const QRegularExpression name(QStringLiteral("\\G/([A-Za-z0-9._-]*)"));
    for (int at = entry.text.indexOf(kPictureRef); at >= 0; at = entry.text.indexOf(kPictureRef, at + 1)) {
        const QRegularExpressionMatch m = name.match(entry.text, at + kPictureRef.size());
        const int line = entry.text.leftRef(at).count(QLatin1Char('\n')) + 1;
        // The quoted part is "/img", one more character and the captured name: for "/img/b.png"
        // that is 4 + 1 + 5 = 10 characters. Without a match the captured length is 0 and five
        // characters are shown.
        if (!m.hasMatch() || !entry.pictures.contains(m.captured(1)))
            return fields.Fail(QStringLiteral("the page's line %1 refers to \"%2\", which is not one of its \"pictures\"")
                                   .arg(line).arg(entry.text.mid(at, kPictureRef.size() + 1 + m.capturedLength(1))));
    }
    return true;
}

bool EntryReader::Exam(DescriptionFields &fields, Entry &entry)
{
    // Each number left out becomes 0, its fallback, and is not an error.
    entry.minutes = fields.Number(QStringLiteral("minutes"), 0, kMostMinutes);
    entry.mark = fields.Number(QStringLiteral("mark"), 0, 100);
    entry.wait = fields.Number(QStringLiteral("wait"), 0, kMostWait);
    entry.prerequisite = fields.Flag(QStringLiteral("prerequisite"));
    entry.online = fields.Flag(QStringLiteral("online"));
    const QJsonArray questions = fields.Array(QStringLiteral("questions"), true);
    if (fields.Ok() && questions.isEmpty())
        return fields.Fail(QStringLiteral("an exam needs at least one question"));
    for (int i = 0; i < questions.size() && fields.Ok(); ++i)
        if (!AddQuestion(questions[i], entry, i))
            return false;
    return fields.Ok();
}

bool EntryReader::AddQuestion(const QJsonValue &value, Entry &exam, int index)
{
    DescriptionFields fields(value.toObject(), exam.place + QStringLiteral(", question %1").arg(index + 1), base,
                             error);
    if (!value.isObject())
        return fields.Fail(QStringLiteral("must be an object"));
    struct Question q;
    // A question without an id is known by its position from 1, so putting another one ahead of it
    // changes its id. An explicit "2" clashes with a second question that has none.
    const QString key = fields.Has(QStringLiteral("id")) ? fields.Text(QStringLiteral("id"), true)
                                                         : QString::number(index + 1);
    // The exam's key is in the scope, so questions numbered alike in different exams do not share
    // an id.
    q.id = CourseDescription::Id(QStringLiteral("question %1 %2").arg(QString(course->cid.toHex()), exam.key), key);
    q.text = fields.Text(QStringLiteral("text"), true);
    q.picture = Picture(fields, fields.File(QStringLiteral("picture")), QStringLiteral("\"picture\""));
    const QJsonArray options = fields.Array(QStringLiteral("options"), true);
    if (fields.Ok() && (options.size() < 2 || options.size() > kMostOptions))
        return fields.Fail(QStringLiteral("has %1 options; a question has from 2 to %2, the right one first")
                               .arg(options.size()).arg(kMostOptions));
    for (const QJsonValue &o : options) {
        // Blank options are refused, but the others are stored untrimmed, in the order given.
        if (!o.isString() || o.toString().trimmed().isEmpty())
            return fields.Fail(QStringLiteral("every option must be a text that is not empty"));
        q.options.append(o.toString());
    }
    for (const struct Question &other : exam.questions)
        if (other.id == q.id)
            return fields.Fail(QStringLiteral("id \"%1\" is used twice in this exam").arg(key));
    // Finish also reports problems left by the getters and by Picture, so a question is added only
    // when all of it was accepted.
    if (!fields.Finish())
        return false;
    exam.questions.append(q);
    return true;
}

QString EntryReader::Picture(DescriptionFields &fields, const QString &path, const QString &what)
{
    return Register(course->pictures, fields, path, what);
}

// Records a file to copy under its own name; two different files may not share a name.
QString EntryReader::Register(QMap<QString, QString> &into, DescriptionFields &fields, const QString &path,
                              const QString &what)
{
    // An optional file that was left out arrives as an empty path and gives an empty name without
    // an error.
    if (path.isEmpty() || !fields.Ok())
        return QString();
    // The folder is dropped, so "art/cover.png" is registered as "cover.png".
    const QString name = QFileInfo(path).fileName();
    if (!plainName().match(name).hasMatch()) {
        fields.Fail(QStringLiteral("%1: the file name \"%2\" may hold only letters, digits, '.', '-' and '_'")
                        .arg(what, name));
        return QString();
    }
    const QString known = into.value(name);
    // The files are hashed only if the name is already taken by another path. "a/logo.png" and
    // "b/logo.png" may both be named when their contents are equal; the later path then replaces
    // the earlier one in the map.
    if (!known.isEmpty() && known != path && fileHash(known) != fileHash(path)) {
        fields.Fail(QStringLiteral("%1: %2 and %3 are different files with the same name").arg(what, known, path));
        return QString();
    }
    into.insert(name, path);
    return name;
}
