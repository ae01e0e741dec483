// kaverlon-course run as a program over small generated sources: the course folder it builds,
// its stable ids and stamps, the descriptions it refuses, and a built course played by the
// engine through the simulator.

#include "enginerig.h"
#include "simulator.h"
#include "testhome.h"

#include "library/wmedia.h"
#include "testpaths.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QtTest>

namespace {
const int kToolMs = 120000;   // time allowed for one build
const int kPlayMs = 30000;    // time allowed for the first frame

// The exit code stays -1 when the program did not start, ran out of time or crashed. Tests that
// expect a refusal compare with 1, so such a failure is not taken for one.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program ends. QProcess collects both output streams meanwhile, so they can be
// read in one go afterwards. On the early return the destructor of `process` kills a program that
// is still running.
Run run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    Run r;
    if (!process.waitForFinished(kToolMs) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Replaces what the file held. A short write counts as a failure, and so does a missing parent
// folder, since opening a file does not create one.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QImage picks the format from the suffix of the path, so a name without a known image suffix
// fails. The colour makes the bytes of two pictures differ.
bool picture(const QString &path, Qt::GlobalColor color)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}

// One item of every kind, the second segment hidden, chapters on the video.
const char kEveryKind[] = R"({
  "id": "sample", "library": "school", "title": "Sample", "description": "<p>About</p>",
  "picture": "cover.png", "hosts": [1],
  "items": [ {"id": "welcome", "kind": "text", "title": "Welcome", "text": "<p>Hi</p>", "minutes": 2} ],
  "segments": [
    {"id": "one", "title": "One", "description": "<p>First</p>", "items": [
      {"id": "clip", "kind": "video", "title": "Clip", "source": "v.mp4", "low": true, "hosts": [1, 3],
       "chapters": [{"title": "Start", "at": 0}, {"title": "Later", "at": "0:02"}],
       "captions": {"en": "clip.en.srt", "fa": "clip.fa.vtt"}},
      {"id": "talk", "kind": "audio", "title": "Talk", "source": "a.wav", "picture": "q.png"},
      {"id": "notes", "kind": "text", "title": "Notes", "page": "page.html", "pictures": ["q.png", "cover.png"]},
      {"id": "sheets", "kind": "files", "title": "Sheets", "text": "<a href='x'>s</a>", "files": ["sheet.txt"]},
      {"id": "gate", "kind": "exam", "title": "Gate", "minutes": 5, "mark": 60, "wait": 2,
       "prerequisite": true, "online": true,
       "questions": [{"text": "<p>Q1</p>", "picture": "q.png", "options": ["r", "w1", "w2", "w3"]},
                     {"id": "two", "text": "Q2", "options": ["r", "w"]}]}
    ]},
    {"id": "two", "title": "Two", "hidden": true, "items": [
      {"id": "later", "kind": "custom", "type": "pdf", "title": "Later"},
      {"id": "quiz", "kind": "exam", "title": "Quiz", "questions": [{"text": "Q", "options": ["a", "b"]}]},
      {"id": "secret", "kind": "text", "title": "Secret", "text": "s", "hidden": true}
    ]}
  ]
})";
}

// The slots share `sources`, which initTestCase() fills before the others run, and `built`, where
// a slot uses a subfolder name of its own so that one result does not disturb another. QtTest runs
// the private slots in the order they are declared, and calls a slot ending in _data to supply the
// rows for the slot it is named after.
class TestCourse : public QObject
{
    Q_OBJECT

private:
    TestHome home;
    QTemporaryDir sources;
    QTemporaryDir built;

    QString tool() const { return QStringLiteral(KAVERLON_BUILD_DIR "/tools/course/kaverlon-course"); }

    // Writes the description into the sources folder and builds it into `folder`.
    Run build(const QByteArray &description, const QString &folder, const QStringList &extra = {})
    {
        // The same d.json is rewritten for each build, next to the media, so that relative names
        // such as "v.mp4" are found in `sources`. Expected error messages contain this path too.
        // If the write fails, the default Run with exit code -1 makes the caller's check fail.
        const QString file = sources.filePath("d.json");
        if (!write(file, description))
            return Run();
        return run(tool(), QStringList{ file, folder } + extra);
    }

    QJsonObject course(const QString &folder) const
    {
        // A missing or malformed course.json gives an empty object, which then shows up as failed
        // comparisons in the caller.
        return QJsonDocument::fromJson(read(folder + "/course.json")).object();
    }

    // The document entry with this name.
    static QJsonObject entry(const QJsonObject &course, const QString &name)
    {
        // The first entry whose name matches exactly is returned, so titles looked up this way
        // should be unique in the description. Without a match the empty object makes later
        // lookups yield empty strings and zeros.
        for (const QJsonValue &v : course.value("data").toArray())
            if (v.toObject().value("name").toString() == name)
                return v.toObject();
        return QJsonObject();
    }

    // Writes a small file of the right sort for every file a description names: a one-second
    // clip for media, a picture, or a few bytes.
    bool standIns(const QJsonObject &object, const QString &folder)
    {
        // The kind belongs to the object being walked and decides which clip stands in for its
        // "source". Nested objects, such as the items of a segment, are walked by a call of their
        // own and so use their own kind.
        const QString kind = object.value("kind").toString();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isObject() && !standIns(it.value().toObject(), folder))
                return false;
            // toArray() gives an empty array for a value that is not one, so plain strings and
            // numbers skip this loop. In "pictures": ["q.png"] the string is taken as a file name,
            // the numbers in "hosts": [1, 3] are passed over, and the strings under "options" are
            // answers rather than files.
            for (const QJsonValue &v : it.value().toArray())
                if ((v.isObject() && !standIns(v.toObject(), folder))
                    || (it.key() != "options" && v.isString() && !standIn(folder + "/" + v.toString(), it.key(), kind)))
                    return false;
            if ((it.key() == "source" || it.key() == "picture") && !standIn(folder + "/" + it.value().toString(), it.key(), kind))
                return false;
            // Captions map a language to a file, so the key does not tell that the value is a file
            // name and the general walk above does not create it. The single cue ends at 1 second,
            // well inside the 61-second clips used as media.
            const QJsonObject captions = it.key() == "captions" ? it.value().toObject() : QJsonObject();
            for (const QJsonValue &file : captions)
                if (!write(folder + "/" + file.toString(), "WEBVTT\n\n00:00.000 --> 00:01.000\nstand-in\n"))
                    return false;
        }
        return true;
    }
    bool standIn(const QString &path, const QString &key, const QString &kind)
    {
        // QFile::copy does not overwrite, so it fails when two items name the same source. The
        // check for an existing file accepts that second request.
        if (key == "source")
            return QFile::copy(sources.filePath(kind == "video" ? "long.mp4" : "long.wav"), path) || QFile::exists(path);
        if (key == "picture" || key == "pictures")
            return picture(path, Qt::gray);
        return write(path, "stand-in");
    }

    // The folder's entries other than the course's own: leftovers of a build.
    QStringList strays(const QString &parent, const QString &name) const
    {
        // The first pattern finds hidden siblings whose names begin with a dot and the course's
        // name, the second the course folder itself. For "bad" an empty list means that nothing
        // was left, while "again" should list just itself. Names with a dot are listed only
        // because of the Hidden filter.
        return QDir(parent).entryList({ "." + name + "*", name }, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(sources.isValid() && built.isValid());
        const QString src = sources.path();
        // Later checks rely on these figures: 4 seconds become a "time" of 4000, captions and
        // chapters at 9 seconds fall after the end, and the first painted frame must measure 320
        // by 240. The sound track lets the file serve as an audio source that wrongly holds a
        // video stream.
        QCOMPARE(run("ffmpeg", { "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4",
                                 "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:v", "libx264", "-preset",
                                 "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", src + "/v.mp4" })
                     .exitCode, 0);
        // The length of 3 seconds is checked later as a "time" of 3000.
        QCOMPARE(run("ffmpeg", { "-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=300:duration=3", src + "/a.wav" })
                     .exitCode, 0);
        QVERIFY(picture(src + "/cover.png", Qt::blue) && picture(src + "/q.png", Qt::red));
        // The second q.png has another colour, so the two files share a name but not their
        // content, which the row about two pictures with one name needs.
        QVERIFY(QDir(src).mkpath("other") && picture(src + "/other/q.png", Qt::green));
        QVERIFY(write(src + "/page.html", "<p><img src=\"/img/q.png\"></p>\n<p><img src=\"/img/cover.png\"></p>"));
        QVERIFY(write(src + "/sheet.txt", "worksheet"));
        // The file has a byte order mark, CRLF line ends, a cue number, decimal commas and a font
        // tag, and the expected track shows what becomes of each. The literal is split after the
        // mark because a hex escape takes in as many hex digits as follow, and the "1" would
        // become part of it.
        QVERIFY(write(src + "/clip.en.srt", "\xEF\xBB\xBF" "1\r\n00:00:00,500 --> 00:00:01,250\r\n<i>Hello</i> <font color=red>you</font>\r\n"));
        QVERIFY(write(src + "/clip.fa.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000 line:-3\n<v \xd8\xb1\xd8\xa7\xd9\x88\xdb\x8c>\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n"));
        // In UTF-8 the byte E9 opens a sequence of three bytes, and the line end after it cannot
        // continue one, so the file is not valid UTF-8.
        QVERIFY(write(src + "/latin1.vtt", "WEBVTT\n\n00:00.000 --> 00:01.000\ncaf\xe9\n"));
        QVERIFY(write(src + "/order.vtt", "WEBVTT\n\n00:02.000 --> 00:03.000\nB\n\n00:01.000 --> 00:02.000\nA\n"));
        QVERIFY(write(src + "/late.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n00:09.000 --> 00:10.000\nB\n"));
        QVERIFY(write(src + "/empty.vtt", "WEBVTT\n"));
    }

    void everyKindIsWrittenAsDescribed()
    {
        const QString folder = built.filePath("every");
        const Run r = build(kEveryKind, folder);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QJsonObject c = course(folder);
        // The last line the program prints joins the two ids with a hyphen, so a caller can take
        // them without opening course.json.
        QCOMPARE(r.out.trimmed().split('\n').last(), c.value("lid").toString() + "-" + c.value("cid").toString());
        QCOMPARE(c.value("info").toObject(),
                 QJsonObject({ { "name", "Sample" }, { "img", "cover.png" }, { "desc", "<p>About</p>" } }));

        QStringList types;
        QList<int> shown;
        for (const QJsonValue &v : c.value("data").toArray()) {
            types << v.toObject().value("type").toString();
            shown << v.toObject().value("stat").toInt();
            QVERIFY(QRegularExpression("^[0-9a-f]{24}$").match(v.toObject().value("_id").toString()).hasMatch());
        }
        // Entries form one flat list: the course's own item first, then a "seg" entry for each
        // segment followed by its items. A custom item keeps the type given in the description,
        // here "pdf".
        QCOMPARE(types, QStringList({ "txt", "seg", "vid", "aud", "txt", "dls", "exm", "seg", "pdf", "exm", "txt" }));
        // Hiding is not passed down. The second segment has 0, yet its items "Later" and "Quiz"
        // keep 1, and "Secret" has 0 because it is marked hidden itself.
        QCOMPARE(shown, QList<int>({ 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0 }));

        // Media: lengths and sizes from the packed files, masks from the host numbers.
        const QJsonObject clip = entry(c, "Clip");
        const QString clipId = clip.value("_id").toString();
        QCOMPARE(clip.value("time").toInt(), 4000);
        // The first size is that of the normal file and the second that of the low one, whose name
        // has an "L" after the id. Both are compared with the files on disk, so the entry cannot
        // differ from what is served.
        QCOMPARE(clip.value("size").toArray(),
                 QJsonArray({ QFileInfo(folder + "/" + clipId + ".qiro").size(),
                              QFileInfo(folder + "/" + clipId + "L.qiro").size() }));
        QVERIFY(clip.value("size").toArray().at(1).toInt() > 0);
        // A mask has one bit per host number: hosts 1 and 3 give 2 + 8 = 10. The clip has a low
        // file, so the same mask appears in both places.
        QCOMPARE(clip.value("cdn").toArray(), QJsonArray({ 10, 10 }));
        // Caption tracks: listed by language, written beside the media as WebVTT in one form.
        QCOMPARE(clip.value("captions").toArray(), QJsonArray({ "en", "fa" }));
        // The mark, the cue number and the carriage returns are gone, the times use a dot, and the
        // <i> tag stays. The font tag is kept as visible text by escaping its angle brackets.
        QCOMPARE(read(folder + "/" + clipId + ".en.vtt"),
                 QByteArray("WEBVTT\n\n00:00:00.500 --> 00:00:01.250\n<i>Hello</i> &lt;font color=red&gt;you&lt;/font&gt;\n"));
        // Hours are added to the short times, while the cue setting "line:-3" and the voice tag
        // pass through unchanged.
        QCOMPARE(QString::fromUtf8(read(folder + "/" + clipId + ".fa.vtt")),
                 QString::fromUtf8("WEBVTT\n\n00:00:01.000 --> 00:00:02.000 line:-3\n<v راوی>سلام\n"));
        QVERIFY(!entry(c, "Talk").contains("captions"));
        // Chapter times are whole seconds, unlike the item's own length in milliseconds: "0:02"
        // and a plain number are both accepted, and the former becomes 2.
        QCOMPARE(clip.value("items").toArray(),
                 QJsonArray({ QJsonObject{ { "name", "Start" }, { "time", 0 } },
                              QJsonObject{ { "name", "Later" }, { "time", 2 } } }));
        const QJsonObject talk = entry(c, "Talk");
        QCOMPARE(talk.value("time").toInt(), 3000);
        // Talk names no hosts and takes the course's list [1], which gives the mask 2. It has no
        // low file, so the second mask and the second size are 0.
        QCOMPARE(talk.value("cdn").toArray(), QJsonArray({ 2, 0 }));
        QCOMPARE(talk.value("size").toArray().at(1).toInt(), 0);
        QCOMPARE(talk.value("img").toString(), QString("q.png"));
        QVERIFY(QFileInfo(folder + "/" + talk.value("_id").toString() + ".qiro").size()
                == talk.value("size").toArray().at(0).toInt());

        // Pages and their pictures and files.
        const QJsonObject notes = entry(c, "Notes");
        QCOMPARE(notes.value("text").toString(), QString::fromUtf8(read(sources.filePath("page.html"))));
        QCOMPARE(notes.value("imgs").toArray(), QJsonArray({ "q.png", "cover.png" }));
        // For a text item "time" carries the minutes from the description unchanged, not
        // milliseconds as for media.
        QCOMPARE(entry(c, "Welcome").value("time").toInt(), 2);
        // Pictures are stored under data/ and files for download under files/, each with its own
        // base name.
        QCOMPARE(read(folder + "/data/q.png"), read(sources.filePath("q.png")));
        QCOMPARE(read(folder + "/files/sheet.txt"), QByteArray("worksheet"));

        // Exams.
        const QJsonObject gate = entry(c, "Gate");
        // The two yes-or-no settings are written as the number 1, while mark, minutes and wait
        // keep their values.
        QCOMPARE(gate.value("exam").toObject(),
                 QJsonObject({ { "mark", 60 }, { "time", 5 }, { "wait", 2 }, { "preq", 1 }, { "online", 1 } }));
        const QJsonArray questions = gate.value("items").toArray();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions[0].toObject().value("opts").toArray(), QJsonArray({ "r", "w1", "w2", "w3" }));
        QCOMPARE(questions[0].toObject().value("img").toString(), QString("q.png"));
        // The first question gives no id and still gets one that differs from the second's. The
        // second uses "two", which is also a segment's id, and the build accepts that.
        QVERIFY(questions[0].toObject().value("_id") != questions[1].toObject().value("_id"));
        QCOMPARE(entry(c, "Quiz").value("exam").toObject().value("preq").toInt(), 0);
    }

    void rebuildKeepsIdsStampAndPackedFiles()
    {
        const QString folder = built.filePath("again");
        QCOMPARE(build(kEveryKind, folder).exitCode, 0);
        const QByteArray first = read(folder + "/course.json");
        const QString clip = entry(course(folder), "Clip").value("_id").toString();
        // The time of the packed file is noted so that the second build can be shown to have left
        // it untouched, beside the check that its output does not mention packing.
        const QDateTime packed = QFileInfo(folder + "/" + clip + ".qiro").lastModified();

        const Run same = build(kEveryKind, folder);
        QCOMPARE(same.exitCode, 0);
        QVERIFY(!same.out.contains("packing"));
        // Comparing the bytes covers the ids, the order of the entries and the "sync" stamp
        // together: a build without changes must not raise the stamp.
        QCOMPARE(read(folder + "/course.json"), first);
        QCOMPARE(QFileInfo(folder + "/" + clip + ".qiro").lastModified(), packed);

        QByteArray renamed = kEveryKind;
        renamed.replace("\"title\": \"Clip\"", "\"title\": \"Clip, renamed\"");
        QCOMPARE(build(renamed, folder).exitCode, 0);
        const QJsonObject after = course(folder);
        // The title changed but the item's id in the description, "clip", did not, so the entry
        // keeps its "_id" and with it the names of its packed files.
        QCOMPARE(entry(after, "Clip, renamed").value("_id").toString(), clip);
        // A changed course must carry a later stamp. The values are compared as doubles because
        // toInt() returns 0 for a number that does not fit an int.
        QVERIFY(after.value("sync").toDouble() > QJsonDocument::fromJson(first).object().value("sync").toDouble());

        // A build that fails leaves the previous course as it was.
        renamed.replace("\"v.mp4\"", "\"sheet.txt\"");
        // sheet.txt exists but is not media, so the build gets past the check for a missing file
        // and fails on reading it. The course must then equal the one from the renamed build, with
        // no temporary folder left beside it.
        QCOMPARE(build(renamed, folder).exitCode, 1);
        QCOMPARE(course(folder), after);
        QCOMPARE(strays(built.path(), "again"), QStringList({ "again" }));

        // The sources are the same as before, so packing here can only come from the option.
        QVERIFY(build(kEveryKind, folder, { "--fresh" }).out.contains("packing"));
    }

    void badDescriptionsAreRefusedAndBuildNothing_data()
    {
        // A row holds the JSON for "items" and a piece of text that the error output must contain.
        // The column names and types must match the QFETCH calls in the slot below.
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "none.mp4"}])")
                                      << "item \"v\": \"source\": " + sources.filePath("none.mp4") + ": no such file";
        QTest::newRow("unreadable media") << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "sheet.txt"}])")
                                          << "item \"v\": cannot read " + sources.filePath("sheet.txt");
        QTest::newRow("audio with a picture stream")
            << QByteArray(R"([{"id": "a", "kind": "audio", "title": "A", "source": "v.mp4"}])")
            << "item \"a\": " + sources.filePath("v.mp4") + ": holds a video stream";
        QTest::newRow("duplicate ids") << QByteArray(R"([{"id": "p", "kind": "text", "title": "A", "text": "a"},
                                                         {"id": "p", "kind": "text", "title": "B", "text": "b"}])")
                                       << "item \"p\": id \"p\" is used twice";
        // Five options and one option are refused, while the sample course is built with questions
        // of four and of two.
        QTest::newRow("five options") << QByteArray(R"([{"id": "e", "kind": "exam", "title": "E",
                                          "questions": [{"text": "q", "options": ["a", "b", "c", "d", "e"]}]}])")
                                      << "item \"e\", question 1: has 5 options";
        QTest::newRow("one option") << QByteArray(R"([{"id": "e", "kind": "exam", "title": "E",
                                        "questions": [{"text": "q", "options": ["a"]}]}])")
                                    << "item \"e\", question 1: has 1 options";
        QTest::newRow("exam without questions") << QByteArray(R"([{"id": "e", "kind": "exam", "title": "E", "questions": []}])")
                                                << "item \"e\": an exam needs at least one question";
        QTest::newRow("unknown kind") << QByteArray(R"([{"id": "v", "kind": "vid", "title": "V"}])")
                                      << "item \"v\": unknown kind \"vid\"";
        // "txt" is what a text item is written as, so a custom item may not claim it, whereas the
        // sample's "pdf" is accepted.
        QTest::newRow("custom with a known type") << QByteArray(R"([{"id": "c", "kind": "custom", "type": "txt"}])")
                                                  << "item \"c\": type \"txt\" is a kind of its own";
        QTest::newRow("misspelt key") << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "chapter": []}])")
                                      << "item \"v\": unknown key \"chapter\"";
        // With no id to name the item by, the message gives its position, counted from 1.
        QTest::newRow("missing id") << QByteArray(R"([{"kind": "text", "title": "T", "text": "t"}])")
                                    << "item 1: \"id\" is missing";
        QTest::newRow("chapter after the end")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "chapters": [{"title": "X", "at": 9}]}])")
            << "item \"v\": chapter \"X\" begins at 9 s, after the end";
        // "0:02" is 2 seconds and the next chapter starts at 1, so the second chapter is the one
        // reported.
        QTest::newRow("chapters out of order")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4",
                              "chapters": [{"title": "X", "at": "0:02"}, {"title": "Y", "at": 1}]}])")
            << "item \"v\", chapter 2: begins before";
        QTest::newRow("page picture not listed")
            << QByteArray(R"([{"id": "p", "kind": "text", "title": "P", "text": "<br>\n<img src='/img/q.png'>"}])")
            << "item \"p\": the page's line 2 refers to \"/img/q.png\", which is not one of its \"pictures\"";
        QTest::newRow("two pictures with one name")
            << QByteArray(R"([{"id": "p", "kind": "text", "title": "P", "text": "t", "pictures": ["q.png", "other/q.png"]}])")
            << "different files with the same name";
        // Hosts are numbered 0 to 9, so 10 is the first value past the range.
        QTest::newRow("host number out of range")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "hosts": [10]}])")
            << "item \"v\": \"hosts\" holds content-delivery numbers from 0 to 9";
        QTest::newRow("captions not UTF-8")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": {"en": "latin1.vtt"}}])")
            << "item \"v\": \"captions\" \"en\": " + sources.filePath("latin1.vtt") + ": the file is not UTF-8";
        QTest::newRow("captions out of order")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": {"en": "order.vtt"}}])")
            << "order.vtt: line 6: a cue that starts before the one above it";
        QTest::newRow("captions past the end")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": {"en": "late.vtt"}}])")
            << "late.vtt: a cue at 9 s, after the item's end";
        QTest::newRow("captions without cues")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": {"en": "empty.vtt"}}])")
            << "empty.vtt: holds no cues";
        // The language becomes part of the caption file's name, as in ID.en.vtt, so a value with
        // path separators could lead out of the course folder.
        QTest::newRow("captions: a path for a language")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": {"../en": "late.vtt"}}])")
            << "item \"v\": \"captions\" \"../en\": not a language tag";
        QTest::newRow("captions: a list")
            << QByteArray(R"([{"id": "v", "kind": "video", "title": "V", "source": "v.mp4", "captions": ["late.vtt"]}])")
            << "item \"v\": \"captions\" must name a caption file by language";
        // A plain literal is used here, so \n is a real line break in the JSON text. The slot puts
        // two lines before the items, which makes the line with the missing colon the fourth.
        QTest::newRow("malformed JSON") << QByteArray("[{\"id\": \"p\",\n \"kind\" \"text\"}]") << "line 4, column";
    }
    void badDescriptionsAreRefusedAndBuildNothing()
    {
        QFETCH(QByteArray, items);
        QFETCH(QString, message);
        const QByteArray description = "{\"id\": \"bad\", \"title\": \"Bad\",\n \"items\":\n " + items + "}";
        const Run r = build(description, built.filePath("bad"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("kaverlon-course: " + sources.filePath("d.json") + ": "), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The rows share the folder name "bad", so neither the folder nor a temporary sibling may
        // exist after any of them.
        QCOMPARE(strays(built.path(), "bad"), QStringList());
    }

    void aFolderThatIsNotACourseIsLeftAlone()
    {
        const QString folder = built.filePath("mine");
        // The folder exists and holds a file but no course.json. The build has to refuse it, and
        // the listing below shows that nothing was added or removed.
        QVERIFY(QDir().mkpath(folder) && write(folder + "/keep.txt", "mine"));
        const Run r = build(kEveryKind, folder);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("is not a course folder"), qPrintable(r.err));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({ "keep.txt" }));
    }

    // The demo's descriptions, built over small stand-ins for the sources the demo generates.
    void demoDescriptionsBuild_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("english") << "english";
        QTest::newRow("farsi") << "farsi";
    }
    void demoDescriptionsBuild()
    {
        QFETCH(QString, name);
        // Long enough for the demo's chapters, small enough to pack at once.
        const QString src = sources.path();
        // The long clips stay in `sources`, so the second row reuses those made for the first.
        // They last 61 seconds, and the tiny picture at 5 frames per second keeps packing quick.
        if (!QFile::exists(src + "/long.mp4")) {
            QCOMPARE(run("ffmpeg", { "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=64x36:rate=5:duration=61",
                                     "-f", "lavfi", "-i", "sine=duration=61", "-c:v", "libx264", "-preset", "ultrafast",
                                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", src + "/long.mp4" }).exitCode, 0);
            QCOMPARE(run("ffmpeg", { "-y", "-v", "error", "-f", "lavfi", "-i", "sine=duration=61", src + "/long.wav" })
                         .exitCode, 0);
        }
        const QString demo = QStringLiteral(KAVERLON_TEST_DATA "/../../demo");
        QTemporaryDir stage;
        // The folder has to exist first, since QFile::copy does not create parent folders.
        QVERIFY(QDir(stage.path()).mkpath("pages"));
        for (const QString &page : QDir(demo + "/pages").entryList(QDir::Files))
            QVERIFY(QFile::copy(demo + "/pages/" + page, stage.filePath("pages/" + page)));
        const QString description = stage.filePath(name + ".json");
        QVERIFY(QFile::copy(demo + "/" + name + ".json", description));
        QVERIFY(standIns(QJsonDocument::fromJson(read(description)).object(), stage.path()));
        const Run r = run(tool(), { description, stage.filePath("built") });
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        // What the demo promises to show.
        QStringList types;
        bool low = false, chapters = false, hidden = false, gate = false, timedOnlineWait = false, questionPicture = false;
        int exams = 0, afterGate = 0;
        QStringList languages;
        bool twoLanguages = false;
        for (const QJsonValue &v : course(stage.filePath("built")).value("data").toArray()) {
            const QJsonObject e = v.toObject();
            const QJsonObject exam = e.value("exam").toObject();
            types << e.value("type").toString();
            low |= e.value("size").toArray().at(1).toInt() > 0;
            chapters |= e.value("type") == "vid" && !e.value("items").toArray().isEmpty();
            for (const QJsonValue &language : e.value("captions").toArray())
                if (!languages.contains(language.toString()))
                    languages << language.toString();
            twoLanguages |= e.value("type") == "vid" && e.value("captions").toArray().size() == 2;
            hidden |= e.value("stat").toInt() == 0;
            // The count is taken before `gate` is updated, so the gating exam does not count
            // itself. With a gate followed by a segment, a video and a text, the segment is
            // skipped and the result is 2.
            afterGate += gate && e.value("type") != "seg";
            gate |= exam.value("preq").toInt() != 0;
            exams += e.value("type") == "exm";
            // The four settings must meet in one and the same exam. Spread over several exams they
            // do not set the flag.
            timedOnlineWait |= exam.value("preq").toInt() && exam.value("online").toInt() && exam.value("time").toInt()
                && exam.value("wait").toInt();
            // "items" holds questions for an exam but chapters for a video, so the type is checked
            // before a picture counts.
            for (const QJsonValue &q : e.value("items").toArray())
                questionPicture |= e.value("type") == "exm" && !q.toObject().value("img").toString().isEmpty();
        }
        QVERIFY(types.contains("vid") && types.contains("aud") && types.contains("txt") && types.contains("exm"));
        // Captions in the course's own language, and one video in two.
        QVERIFY(languages.contains(name == "english" ? "en" : "fa"));
        // This checks both ways: the Farsi course must have a video with exactly two caption
        // languages, and the English one must have none.
        QCOMPARE(twoLanguages, name == "farsi");
        if (name == "english") {
            QVERIFY(types.count("seg") >= 3 && types.contains("dls"));
            QVERIFY(low && chapters && hidden && timedOnlineWait && questionPicture);
            QVERIFY(exams >= 2 && afterGate >= 2);
            // At least one entry must have a type outside the built-in ones, which shows that the
            // demo includes a custom item.
            QVERIFY(std::any_of(types.begin(), types.end(), [](const QString &t) {
                return !QStringList({ "seg", "vid", "aud", "txt", "dls", "exm" }).contains(t);
            }));
        }
    }

    void builtCoursePlaysThroughTheSimulator()
    {
        const QString folder = built.filePath("served");
        QCOMPARE(build(kEveryKind, folder).exitCode, 0);
        const QJsonObject c = course(folder);
        // The simulator is declared before the rig, so it is destroyed after it and still answers
        // while the rig shuts down.
        Simulator sim({ "--course", folder, "--hosts", "0-7" });
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        sim.pointHosts();

        EngineRig rig(sim.cdnHost());
        const QByteArray lid = QByteArray::fromHex(c.value("lid").toString().toLatin1());
        const QByteArray cid = QByteArray::fromHex(c.value("cid").toString().toLatin1());
        const WMedia media(1, entry(c, "Clip"), nullptr, nullptr, QDir(rig.folder.path()));
        MediaItem item = media.Value();
        // The media path starts with the two course ids, so they are turned from hex into bytes
        // above. The path expected in the simulator's log below is put together from the same
        // parts.
        item.prefix = Fetcher::CoursePrefix(lid, QString(32, '0'), cid);
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 0, kPlayMs);
        QCOMPARE(rig.errors.size(), 0);
        QCOMPARE(QSize(rig.paintedWidth, rig.paintedHeight), QSize(320, 240));
        // The engine is stopped and left to become idle before the log is read, so no playback
        // request is under way during the checks.
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
        // value(0) gives an empty Request when nothing was logged, so the comparison fails with a
        // message instead of reading past the end of the list.
        const Simulator::Request first = sim.requests().value(0);
        QCOMPARE(first.path, "/" + lid.toHex() + "/" + QString(32, '0') + "/" + cid.toHex() + "/" + media.FileName(false));
        // The accepted numbers are those from 0 to 7 that share a set bit with the clip's mask. 10
        // is binary 1010, so 2, 3, 6 and 7 match through the bit worth 2, while 0, 1, 4 and 5 do
        // not match.
        QVERIFY(QStringList({ "2", "3", "6", "7" }).contains(first.host));

        // The files of a files page come from the course service.
        QNetworkAccessManager net;
        // The pointer owns the reply and is declared after the manager, so the reply is deleted
        // first.
        std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(sim.apiOrigin() + "/files/sheet.txt"))));
        // The waiting macro keeps the event loop running, which the reply needs in order to
        // finish.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kPlayMs);
        QCOMPARE(reply->readAll(), QByteArray("worksheet"));
    }
};

// The class is defined in this source file, so the moc output with its slot table is included at
// the end, after the definition it refers to.
QTEST_MAIN(TestCourse)
#include "test_course.moc"
