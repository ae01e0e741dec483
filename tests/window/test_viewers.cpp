/*
 * Checks the text and picture viewers on small pages and on pictures written to a temporary
 * folder. The allowed pictures lie in its data subfolder, and one is put a level above to be
 * refused. Text tests build an MText through Page and then inspect its document, its image list or
 * the HTML string it was given. Picture tests compare rectangles and grabbed pixels. PNG files
 * with extreme sizes are put together byte by byte, since their headers must claim more than is
 * worth drawing.
 */
#include "appboot.h"
#include "urlcatcher.h"

#include "player/limage.h"
#include "player/mimage.h"
#include "player/mtext.h"

#include <QDesktopServices>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

// CRC-32 of PNG chunks.
static quint32 Crc(const QByteArray &bytes)
{
    // Works bit by bit from the low end. 0u - (crc & 1u) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is applied without a branch. The cast to quint8 matters: a
    // negative char would otherwise spread its sign into the upper 24 bits. Empty input gives 0.
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static QByteArray Chunk(const QByteArray &type, const QByteArray &data)
{
    // QDataStream writes big-endian by default, as PNG wants. The length counts the data alone,
    // while the CRC covers type and data. Both byte arrays are appended with + because streaming a
    // QByteArray would put its own length before it.
    QByteArray out;
    QDataStream(&out, QIODevice::WriteOnly) << quint32(data.size());
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << Crc(type + data);
    return out + type + data + crc;
}

// A black-and-white PNG of the given size; `rows` of its rows are really there (all of them
// makes a valid picture, fewer a picture whose data ends early).
static QByteArray Png(quint32 width, quint32 height, quint32 rows)
{
    // Thirteen bytes: width, height, bit depth 1, colour type 0 for greyscale, then compression,
    // filter and interlace methods, each 0.
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly) << width << height << quint8(1) << quint8(0)
                                               << quint8(0) << quint8(0) << quint8(0);
    // Each row is one filter byte and its pixels, eight to a byte, rounded up. A width of 8000
    // makes 1001 bytes a row, so 7000 rows take 7,007,000 bytes. Zeros mean no filter and black
    // pixels, and they compress to very little.
    const QByteArray raw(int(rows * (1 + (width + 7) / 8)), '\0');
    const QByteArray zlib = qCompress(raw).mid(4); // qCompress puts the length first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) +
           Chunk("IEND", {});
}

static void Save(const QString &path, const QByteArray &bytes)
{
    // A failed QVERIFY returns from this helper only; the test is marked as failed, but its caller
    // runs on. The file is closed, and so flushed, when it goes out of scope, before a reader
    // opens it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

static void SavePicture(const QString &path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

class TestViewers : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    QDir data;

    // A text viewer of the given size showing a page.
    std::unique_ptr<MText> Page(QString &html, int width = 800)
    {
        // The string is taken by reference because Show edits it in place, which lineBreakRule
        // relies on.
        auto viewer = std::make_unique<MText>();
        viewer->resize(width, 500);
        viewer->Show("lesson one", html, data);
        return viewer;
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        QDir(folder.path()).mkpath("data");
        data = QDir(folder.filePath("data"));
        // One picture is wider than the viewers the tests open, the other narrow enough to fit or
        // just miss.
        SavePicture(data.filePath("wide.png"), 2000, 100, Qt::green);
        SavePicture(data.filePath("small.png"), 300, 100, Qt::blue);
    }
    void cleanupTestCase() { boot.reset(); }

    // A question picture keeps its proportions at the width its layout gives it.
    void questionPictureKeepsProportions()
    {
        QWidget holder;
        holder.setFixedWidth(200);
        QVBoxLayout *column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        LImage *label = new LImage;
        label->setScaledContents(true);
        // An explicit minimum lets the layout make the label narrower than its 400-pixel picture.
        label->setMinimumSize(1, 1);
        QPixmap picture(400, 300);
        picture.fill(Qt::darkCyan);
        label->setPixmap(picture);
        label->imageWidth = 400;
        label->imageHeight = 300;
        column->addWidget(label);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // The layout settles in the event loop, hence the waiting. 400x300 at a width of 200 must
        // give a height of 150.
        QTRY_COMPARE(label->width(), 200);
        QTRY_COMPARE(label->height(), 150);
    }

    void lineBreakRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // White space and newlines between the break and the element go with it.
        QTest::newRow("before img") << "a<br>  \n <img src='x.png'>" << "a<img src='x.png'>";
        QTest::newRow("before pre") << "a<br/><pre>b</pre>" << "a<pre>b</pre>";
        QTest::newRow("before p") << "a<br><p>b</p>" << "a<br><p>b</p>";
        // The tag is matched by case, so an upper-case BR stays.
        QTest::newRow("upper case") << "a<BR><img src='x.png'>" << "a<BR><img src='x.png'>";
    }

    void titleOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("titles");
        // The added title and the page's own paragraph both count.
        QTest::newRow("no heading") << "<p>lesson one</p>" << 2;
        QTest::newRow("own heading") << "<h2>Lesson One</h2><p>text</p>" << 1;
        // The heading is still recognised through a wrapping div, an attribute, inner markup and a
        // non-breaking space.
        QTest::newRow("inside a div, with markup") << " <div>\n<h1 class='t'><b>lesson</b>&nbsp;one</h1>" << 1;
        // Here the count is the added title plus the different heading, which the test counts too.
        QTest::newRow("another heading") << "<h2>Lesson two</h2>" << 2;
        QTest::newRow("heading later") << "<p>intro</p><h2>lesson one</h2>" << 2;
    }

    // The title is shown once: a page that opens with it as a heading is not given it again.
    void titleOnce()
    {
        QFETCH(QString, text);
        QFETCH(int, titles);
        auto viewer = Page(text);
        QCOMPARE(viewer->toPlainText().count("lesson one", Qt::CaseInsensitive) +
                     viewer->toPlainText().count("lesson two", Qt::CaseInsensitive),
                 titles);
    }

    // A line break directly before a pre or img element goes, in the row's own text.
    void lineBreakRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        auto viewer = Page(text);
        QCOMPARE(text, after);
        QVERIFY(viewer->toPlainText().startsWith("lesson one"));
    }

    // Two pictures side by side get a centred block each, and the text after them a normal one.
    void pictureBlocks()
    {
        // Both pictures sit in the middle of a single paragraph, so the viewer has to split it
        // into four blocks below the title.
        QString html = "<p>before <img src='" + data.filePath("small.png") + "'><img src='" +
                       data.filePath("small.png") + "'> after</p>";
        auto viewer = Page(html);
        QCOMPARE(viewer->images.size(), 2);
        QStringList shape;
        for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next()) {
            const bool centred = block.blockFormat().alignment() == Qt::AlignCenter;
            // Qt's document holds an inline image as one object replacement character, so a block
            // with exactly that text is a picture alone.
            const bool picture = block.text() == QString(QChar::ObjectReplacementCharacter);
            shape << (picture ? "picture" : block.text().trimmed()) + (centred ? " centred" : "");
        }
        QCOMPARE(shape, QStringList({"lesson one centred", "before", "picture centred",
                                     "picture centred", "after"}));
        // The text after the pictures must have the page's line height of 125 percent.
        const QTextBlockFormat last = viewer->document()->lastBlock().blockFormat();
        QCOMPARE(last.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(last.lineHeight(), 125.0);
    }

    void pictureWidths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("viewerWidth");
        QTest::addColumn<double>("shown");
        // The viewer keeps 42 pixels for itself: 800 leaves 758. At 342 the 300-pixel picture just
        // fits, and at 341 it shrinks to 299.
        QTest::newRow("2000 in 800") << "wide.png" << 800 << 758.0;
        QTest::newRow("300 in 342") << "small.png" << 342 << 300.0;
        QTest::newRow("300 in 341") << "small.png" << 341 << 299.0;
    }

    // Pictures are never wider than the viewer leaves them, and never enlarged.
    void pictureWidths()
    {
        QFETCH(QString, name);
        QFETCH(int, viewerWidth);
        QFETCH(double, shown);
        QString html = "<img src='" + data.filePath(name) + "'>";
        auto viewer = Page(html, viewerWidth);
        QCOMPARE(viewer->images.size(), 1);
        QCOMPARE(viewer->images[0].charFormat().toImageFormat().width(), shown);
        // At a width of 2000 the limit becomes 1958, which neither picture may exceed.
        viewer->resize(2000, 500);
        QApplication::processEvents();
        QCOMPARE(viewer->images[0].charFormat().toImageFormat().width() <= 2000 - 42, true);
    }

    // Only web and mail links reach the browser; the viewer itself never follows a link.
    void linksOpenNothingLocal()
    {
        // The catcher also takes the schemes that must be refused, so a link let through by
        // mistake is recorded instead of starting a program on the test machine.
        UrlCatcher catcher;
        for (const char *scheme : {"http", "https", "mailto", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
        QString html = "<a href='file:///etc/passwd'>f</a> <a href='javascript:alert(1)'>j</a> "
                       "<a href='other.html'>r</a> <a href='https://example.org/x'>w</a>";
        auto viewer = Page(html);
        for (const char *link : {"file:///etc/passwd", "javascript:alert(1)", "other.html",
                                    "../data/small.png", "ftp://example.org/", "https://example.org/x",
                                    "mailto:help@example.org"})
            emit viewer->anchorClicked(QUrl(link));
        // Handlers are global to the process and point at the local catcher, so they are removed
        // before it goes out of scope.
        for (const char *scheme : {"http", "https", "mailto", "file", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
        // The list is compared whole: a refused link, a repeated one or a changed order would
        // fail.
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl("https://example.org/x"), QUrl("mailto:help@example.org")}));
        QVERIFY(viewer->source().isEmpty());
        QVERIFY(viewer->toPlainText().contains("lesson one"));
    }

    // Pictures load from the course's data folder only.
    void picturesFromDataOnly()
    {
        // The file lies one level above data and is named by its full path and by a path through
        // "..". It also stays for the "outside the folder" row of picturesRefused, so that test
        // has to run after this one.
        SavePicture(folder.filePath("outside.png"), 50, 50, Qt::red);
        QString html = "<img src='" + folder.filePath("outside.png") + "'><img src='" +
                       data.filePath("../outside.png") + "'><img src='small.png'>";
        auto viewer = Page(html);
        QTextDocument *document = viewer->document();
        const auto size = [document](const QString &name) {
            return document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
        };
        // A refused picture is answered with an image of 1x1.
        QCOMPARE(size(folder.filePath("outside.png")), QSize(1, 1));
        QCOMPARE(size(data.filePath("../outside.png")), QSize(1, 1));
        QCOMPARE(size("small.png"), QSize(300, 100));
        // An image format without a width reports 0, so the refused picture must not have been
        // given one.
        QCOMPARE(viewer->images[0].charFormat().toImageFormat().width(), 0.0);
    }

    // The blurred copy covers the viewer, the sharp picture is a centred square of two
    // thirds of its smaller side.
    void blurredAndSharpRectangles()
    {
        // QRect built from two points includes both, so this one is 1016 wide and 1032 high and
        // reaches past the viewer. The sharp square has a side of 600 * 2 / 3 = 400 and starts at
        // (1000 - 400) / 2 = 300 and (600 - 400) / 2 = 100.
        QCOMPARE(MImage::BlurredRect({1000, 600}), QRect(QPoint(-16, -200), QPoint(999, 831)));
        QCOMPARE(MImage::PictureRect({1000, 600}), QRect(300, 100, 400, 400));
        SavePicture(data.filePath("red.png"), 120, 80, Qt::red);
        MImage viewer;
        viewer.resize(1000, 600);
        viewer.folder = data;
        viewer.Show("red.png");
        QVERIFY(viewer.isVisible());
        const QImage shown = viewer.grab().toImage();
        // The first and the last pixel of the square: the 120x80 picture has to fill it to the
        // corners.
        QCOMPARE(shown.pixelColor(300, 100), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(699, 499), QColor(Qt::red));
        // One pixel beyond each side of the square, and the viewer's left and right edges. Pure
        // red has no green, so some green shows that the sharp picture ends there, while the lead
        // of red shows that the blurred copy is drawn.
        for (const QPoint &blurred : {QPoint(299, 300), QPoint(700, 300), QPoint(500, 99), QPoint(500, 500),
                                      QPoint(0, 300), QPoint(999, 300)})
            QVERIFY2(shown.pixelColor(blurred).green() > 0 &&
                         shown.pixelColor(blurred).red() - shown.pixelColor(blurred).green() > 50,
                     qPrintable(QString("%1,%2").arg(blurred.x()).arg(blurred.y())));
    }

    void picturesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.png";
        QTest::newRow("empty") << "";
        QTest::newRow("outside the folder") << "../outside.png";
        QTest::newRow("60000 x 60000 header") << "huge.png";
        QTest::newRow("56 megapixels") << "big.png";
    }

    // A picture that is missing, outside the folder or too large hides the viewer.
    void picturesRefused()
    {
        QFETCH(QString, name);
        // The first file claims 60000 x 60000 pixels but holds a single row, so it stays tiny. The
        // second is complete, which leaves its size of 56 million pixels as the reason to refuse
        // it.
        Save(data.filePath("huge.png"), Png(60000, 60000, 1));
        Save(data.filePath("big.png"), Png(8000, 7000, 7000));
        // Proves that Qt can read the header, so the refusal below is not due to a malformed file.
        QCOMPARE(QImageReader(data.filePath("big.png")).size(), QSize(8000, 7000));
        MImage viewer;
        viewer.resize(400, 300);
        viewer.folder = data;
        // A widget that was never shown counts as hidden, so it is shown first to make the check
        // below mean something.
        viewer.show();
        viewer.Show(name);
        QVERIFY(viewer.isHidden());
        QVERIFY(viewer.picture.isNull());
    }
};

QTEST_MAIN(TestViewers)
#include "test_viewers.moc"
