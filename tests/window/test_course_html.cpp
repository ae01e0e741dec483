/*
 * Feeds course HTML, titles and links to the widgets that show them and checks what they load,
 * display or open. For the resource tests, Make builds one of six surfaces from the HTML and
 * returns it with a function that asks its document for a picture, while two PipeWatch threads
 * report whether a named pipe was opened. The files behind the names (pictures, pipes, links, an
 * oversized file) are made once in initTestCase and shared by the tests. The title and link tests
 * build their widgets directly.
 */
#include "appboot.h"
#include "urlcatcher.h"

#include "library/wcourse.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wsegment.h"
#include "player/mexam.h"
#include "player/mtext.h"
#include "player/wfoot.h"
#include "player/wquestion.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Watches a named pipe for a reader: whoever opens it for reading is noted and let go at once
// (a writer opens and closes it, so the reader sees its end instead of blocking for ever).
class PipeWatch
{
public:
    // The thread starts inside the initialiser list and reads path and stop at once, so it has to
    // stay the last member declared: members are initialised in the order of declaration.
    explicit PipeWatch(const QByteArray &path) : path(path), thread([this] { Run(); }) {}
    ~PipeWatch()
    {
        // The flag has to be set before the join, since Run leaves its loop only when it sees it.
        stop = true;
        thread.join();
    }
    std::atomic<bool> opened{false};

private:
    void Run()
    {
        while (!stop) {
            // A non-blocking open for writing fails on a pipe that nobody has open for reading, so
            // a valid descriptor proves that a reader is there.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            // A reader blocked in its own open is released by the next round, about 10 ms later.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    QByteArray path;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// One surface that shows rich text from a course: it builds its widget from the HTML and
// answers the size of the picture its document holds for a name.
struct Surface
{
    // Owns the widget; the picture function holds a bare pointer into it and must not be called
    // once the widget is gone.
    std::unique_ptr<QWidget> widget;
    std::function<QSize(const QString &)> picture;
};

static QSize ImageSize(QTextDocument *document, const QString &name)
{
    // A resource that is no image converts to a null QImage of size 0x0, which differs from the
    // 1x1 expected for a refused name.
    return document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
}

// Takes ownership of the widget. The label must be found inside it and not be null, because the
// lambda dereferences it later.
static Surface Rich(QWidget *widget, LRichText *label)
{
    Surface surface{std::unique_ptr<QWidget>(widget), {}};
    surface.picture = [label](const QString &name) { return ImageSize(label->document, name); };
    return surface;
}

class TestCourseHtml : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir temp;
    QString course;
    QDir data;

    // The surfaces, each made from a description, question, option or page text.
    Surface Make(const QString &kind, const QString &html)
    {
        // Serves the segment and the item, which both take the description from "desc"; the other
        // kinds build their own input.
        const QJsonObject entry{{"_id", "0123456789abcdef01234567"}, {"name", "N"}, {"desc", html}};
        if (kind == "segment") {
            auto *segment = new WSegment(entry, data);
            return Rich(segment, segment->findChild<LRichText *>());
        }
        if (kind == "item") {
            auto *row = new WExam(1, entry, nullptr, nullptr, data);
            return Rich(row, row->descLabel);
        }
        if (kind == "course row") {
            // WCourse takes its details as JSON text and not as an object, so the HTML goes
            // through a serialisation here.
            const QString info = QJsonDocument(QJsonObject{{"name", "C"}, {"desc", html}}).toJson();
            auto *row = new WCourse("l", "c", course, info, nullptr);
            return Rich(row, row->findChild<LRichText *>("desc"));
        }
        if (kind == "question") {
            auto *question = new WQuestion(QJsonObject{{"desc", html}, {"opts", QJsonArray{"a"}}}, 1, data);
            return Rich(question, question->findChild<LRichText *>());
        }
        if (kind == "option") {
            // The option under test is the single one, hence the right one, and its label is found
            // by the name "answer".
            auto *question = new WQuestion(QJsonObject{{"desc", "Q"}, {"opts", QJsonArray{html}}}, 1, data);
            return Rich(question, question->findChild<LRichText *>("answer"));
        }
        // A kind that matched none of the names above ends up here, so a misspelt surface would
        // silently test the text page.
        auto *page = new MText;
        QString text = html;
        page->Show("Page", text, data);
        Surface surface{std::unique_ptr<QWidget>(page), {}};
        surface.picture = [page](const QString &name) { return ImageSize(page->document(), name); };
        return surface;
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        course = temp.filePath("course");
        QVERIFY(QDir().mkpath(course + "/data"));
        data = QDir(course + "/data");
        // The size of 300x100 is what the tests recognise a loaded picture by.
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(data.filePath("small.png")));
        QVERIFY(picture.save(temp.filePath("outside.png")));
        QVERIFY(::mkfifo(QFile::encodeName(temp.filePath("pipe")).constData(), 0600) == 0);
        // This pipe has a picture's name and lies in the data folder, so neither the suffix nor
        // the folder gives it away; the file type has to be looked at.
        QVERIFY(::mkfifo(QFile::encodeName(data.filePath("pipe.png")).constData(), 0600) == 0);
        // Both links have harmless names inside the data folder; their targets are what must be
        // refused.
        QVERIFY(QFile::link("/dev/zero", data.filePath("zero.png")));
        QVERIFY(QFile::link(temp.filePath("outside.png"), data.filePath("link.png")));
        // A real picture grown past the size any course picture may have.
        QVERIFY(QFile::copy(data.filePath("small.png"), data.filePath("huge.png")));
        QFile huge(data.filePath("huge.png"));
        // Growing the file by resize keeps the picture's header and pixels at its start, so the
        // size, one byte over the limit, is the reason for refusing it.
        QVERIFY(huge.resize(CourseDocument::kMaxBytes + 1));
    }
    void cleanupTestCase() { boot.reset(); }

    void hostileResources_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown");
        const QStringList surfaces{"segment", "item", "course row", "question", "option", "text page"};
        const QSize refused(1, 1);
        // Six surfaces with 13 names each give 78 rows, named like "question: a huge file".
        for (const QString &surface : surfaces) {
            const auto row = [&](const char *what, const QString &name, QSize shown) {
                QTest::newRow(qPrintable(surface + ": " + what)) << surface << name << shown;
            };
            row("a picture of the data folder", "small.png", QSize(300, 100));
            row("the data folder's picture by its absolute path", data.filePath("small.png"), QSize(300, 100));
            row("/dev/zero", "/dev/zero", refused);
            row("/dev/zero as a file address", "file:///dev/zero", refused);
            row("a link in data to /dev/zero", "zero.png", refused);
            row("a named pipe", temp.filePath("pipe"), refused);
            row("a named pipe in data", "pipe.png", refused);
            row("an absolute path outside", temp.filePath("outside.png"), refused);
            row("a link in data to a picture outside", "link.png", refused);
            // From course/data two steps up lead to the temporary folder, where outside.png really
            // exists; a refusal therefore cannot come from a missing file.
            row("../ escape", "../../outside.png", refused);
            row("../ escape, encoded", "..%2F..%2Foutside.png", refused);
            // The last part of the address is the name of a picture in the data folder, so looking
            // up just the file name would wrongly show it.
            row("a web address", "http://127.0.0.1:9/small.png", refused);
            row("a huge file", "huge.png", refused);
        }
    }

    // Whatever a course text names, in a picture, a background or a style sheet, only regular
    // pictures of the course's own data folder are read; the rest shows nothing and no pipe or
    // device is ever opened.
    void hostileResources()
    {
        QFETCH(QString, surface);
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        // The watchers start before the surface is made, because a widget may load its pictures
        // while it is being built.
        PipeWatch outside(QFile::encodeName(temp.filePath("pipe")));
        PipeWatch inside(QFile::encodeName(data.filePath("pipe.png")));
        // The same name is used in four places that can ask for a resource: an image, a table
        // background, a CSS background and a linked style sheet.
        const QString html = "<p>text<img src='" + name + "'></p><table background='" + name +
                             "'><tr><td>cell</td></tr></table><span style='background-image: url(" +
                             name + ")'>span</span><link rel='stylesheet' href='" + name + "'>";
        Surface made = Make(surface, html);
        // Showing and grabbing the widget force layout and painting, so resources that are fetched
        // late are asked for before the checks.
        made.widget->resize(400, 300);
        made.widget->show();
        made.widget->grab();
        QApplication::processEvents();
        QCOMPARE(made.picture(name), shown);
        QVERIFY(!outside.opened);
        QVERIFY(!inside.opened);
    }

    // A text page's title is plain text: markup in it is shown, never loaded or rendered.
    void pageTitleIsPlainText()
    {
        PipeWatch pipe(QFile::encodeName(temp.filePath("pipe")));
        MText page;
        QString text = "body";
        page.Show("<img src='" + temp.filePath("pipe") + "'><b>bold</b>", text, data);
        page.grab();
        // The plain text has to begin with the title's literal tags; had they been rendered, the
        // text would begin with "bold".
        QVERIFY(page.toPlainText().startsWith("<img src='" + temp.filePath("pipe") + "'><b>bold</b>"));
        QVERIFY(!pipe.opened);
    }

    // A title of ten million characters, with markup in it, is shown cut short as plain text
    // everywhere, and at once.
    void longTitles()
    {
        // The tag comes first so that it survives the cut and shows how the markup was treated.
        const QString title = "<img src='/dev/zero'>" + QString(10'000'000, 'x');
        const QJsonObject entry{{"_id", "0123456789abcdef01234567"}, {"name", title}};
        // A plain-text label holds the tag as it is and a rich-text one holds it escaped; both
        // forms count as plain, provided fewer than 500 characters remain.
        const auto shortPlain = [](const QString &text) {
            return text.size() < 500 && (text.contains("<img") || text.contains("&lt;img"));
        };
        WExam row(1, entry, nullptr, nullptr, data);
        QVERIFY(shortPlain(row.nameLabel->text()));
        QCOMPARE(row.nameLabel->textFormat(), Qt::PlainText);
        QVERIFY(shortPlain(row.nameLabel->toolTip()));
        WSegment segment(entry, data);
        QVERIFY(shortPlain(segment.findChild<QLabel *>("name")->text()));
        QVERIFY(shortPlain(segment.findChild<QLabel *>("name")->toolTip()));
        // The local variable hides the member with the folder's path, hence this->course here and
        // below.
        WCourse course("l", "c", this->course, QJsonDocument(QJsonObject{{"name", title}}).toJson(), nullptr);
        QVERIFY(shortPlain(course.nameLabel->text()));
        QVERIFY(shortPlain(course.nameLabel->toolTip()));
        SCourse view;
        view.Course(QByteArray(), QByteArray(), QDir(this->course), QJsonObject{{"name", title}}, {}, {});
        QVERIFY(shortPlain(view.findChild<QLabel *>()->text()));
        WFoot foot;
        foot.Start(title, 10, {{title, 0}});
        QVERIFY(shortPlain(foot.title->text()));
        MText page;
        QString text = "body";
        page.Show(title, text, data);
        QVERIFY(shortPlain(page.toPlainText()));
        MExam exam;
        // The page shows the row created at the top, which is declared earlier and so outlives it.
        exam.Show(&row);
        QVERIFY(shortPlain(exam.widget()->findChild<QLabel *>("title")->text()));
    }

    // A click on a link of a course text reaches the browser for web and mail addresses only.
    void linksOnlyToTheBrowser()
    {
        // The catcher stands in for six schemes, the unwanted ones included, so a file, script or
        // ftp link that got through would appear in its list and fail the comparison.
        UrlCatcher catcher;
        const QStringList schemes{"http", "https", "mailto", "file", "javascript", "ftp"};
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
        for (const char *link : {"file:///etc/passwd", "javascript:alert(1)", "other.html", "ftp://example.org/",
                                 "https://example.org/x", "mailto:help@example.org"}) {
            LRichText label(QString("<a href='%1'>link</a> and more words").arg(link), data);
            label.resize(300, 40);
            label.show();
            // The link is the first text of the label, so a point 3 pixels from the left at half
            // height falls on it.
            const QPoint onLink(3, label.height() / 2);
            QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, onLink);
        }
        // The handlers are removed before the comparison, because a failing QCOMPARE returns at
        // once and would leave them pointing to a destroyed catcher.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl("https://example.org/x"), QUrl("mailto:help@example.org")}));
    }
};

QTEST_MAIN(TestCourseHtml)
#include "test_course_html.moc"
