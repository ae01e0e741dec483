/*
 * Checks what is compiled into the program for its looks: pictures, fonts, translation catalogues
 * and the style sheet. The resources are registered once before the first test, and the tests then
 * read them through ":/" paths. Pictures and fonts go through the Qt classes that render them, so
 * a file that is present but broken fails too. The last tests check the contrast formula against
 * known ratios and then apply it to the colour pairs the style declares.
 */
#include "base/resources.h"
#include "ui/stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    // Has to come before the first test, as the ":/" paths below are looked up among the
    // registered resources.
    void initTestCase() { InitResources(); }

    void everyPictureIsAValidSvg_data()
    {
        QTest::addColumn<QString>("path");
        const char *const icons[] = {"pin", "pin_on", "min", "max", "norm", "full", "close", "side",
                                     "side_on", "side_on_v", "play", "pause", "play_on", "pause_on",
                                     "volume", "arrow", "arrow_b", "grip", "vid", "aud", "txt", "dls",
                                     "exm", "a1l", "a1r", "search", "download", "setting", "refresh",
                                     "help", "error", "errory", "add"};
        // The icon name serves as row name and as file name: "pin" is tested as ":/img/pin.svg".
        for (const char *icon : icons)
            QTest::newRow(icon) << QStringLiteral(":/img/%1.svg").arg(icon);
        QTest::newRow("skin icon") << ":/skin/icon";
        QTest::newRow("skin logo") << ":/skin/logo";
    }

    void everyPictureIsAValidSvg()
    {
        QFETCH(QString, path);
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // A file can parse and still have an empty view box, which leaves no area to scale into
        // the target.
        QVERIFY(!svg.viewBoxF().isEmpty());
    }

    void skinLoadsThroughIconAndPixmap()
    {
        // QIcon accepts a path it cannot load without complaint; the failure only shows as a null
        // pixmap.
        QVERIFY(!QIcon(":/skin/icon").pixmap(32, 32).isNull());
        const QPixmap logo(":/skin/logo");
        QVERIFY(!logo.isNull());
        QVERIFY(logo.width() >= 150);
    }

    void volumeIconCarriesTheTwoOpacityGroups()
    {
        QFile file(":/img/volume.svg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // Each text has to occur exactly once, because the replacement below acts on every match.
        // With one "opacity: 0;" it changes a single group to 0.5, and the result must still
        // parse.
        QCOMPARE(svg.count("opacity: 1;"), 1);
        QCOMPARE(svg.count("opacity: 0;"), 1);
        QVERIFY(QSvgRenderer(QByteArray(svg).replace("opacity: 0;", "opacity: 0.5;")).isValid());
    }

    void fontsRegisterUnderTheirFamilies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("family");
        // Regular and bold share the family "qofont", so the weight asked for decides between
        // them.
        QTest::newRow("regular") << ":/font/fn.ttf" << "qofont";
        QTest::newRow("bold") << ":/font/fb.ttf" << "qofont";
        QTest::newRow("thin") << ":/font/ft.ttf" << "Roboto";
    }

    void fontsRegisterUnderTheirFamilies()
    {
        QFETCH(QString, path);
        QFETCH(QString, family);
        const int id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont() returns -1 for a font it cannot load.
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList({family}));
    }

    void boldFaceHoldsTheExamGlyphs()
    {
        QFontDatabase::addApplicationFont(":/font/fn.ttf");
        QFontDatabase::addApplicationFont(":/font/fb.ttf");
        QFont bold("qofont", 14, QFont::Bold);
        // Without this flag Qt may take a missing glyph from another font, and the checks below
        // would pass although the bold face lacks it.
        bold.setStyleStrategy(QFont::NoFontMerging);
        QFontMetrics metrics(bold);
        // Five code points of the Unicode private use area. No ordinary font can be expected to
        // stand in for them, so the face has to bring them itself.
        for (uint code = 0xE000; code <= 0xE004; ++code)
            QVERIFY2(metrics.inFontUcs4(code), qPrintable(QString::number(code, 16)));
        QVERIFY(metrics.inFont(QChar(0x0627))); // Arabic alef
    }

    void translationCataloguesAreCompiledIn()
    {
        for (const char *name : {"Arabic", "English", "Farsi", "Kurdi"})
            QVERIFY2(QFile::exists(QStringLiteral(":/qm/%1").arg(name)), name);
    }

    void styleSheetCarriesTheThemeColours()
    {
        const QString sheet = AppStyleSheet();
        for (const char *colour : {"#212826", "#2f6ee6", "#999", "#FFF", "#d90041", "#d5daf3", "#5172d9"})
            QVERIFY2(sheet.contains(colour), colour);
        QVERIFY(sheet.contains("WSide {background: #212826;}"));
        QVERIFY(sheet.contains("#reset {background: #d90041;"));
        QVERIFY(sheet.contains("stop:0 #d5daf3, stop:1 #5172d9"));
        // Looking at the very last rule catches a sheet that was cut short, which the searches
        // above could miss.
        QVERIFY(sheet.endsWith("WSegment > #head > #name {font-size: 15px; font-weight: bold;}"));
        QCOMPARE(sheet.count('{'), sheet.count('}'));
    }

    void contrastRatiosFollowWcag_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("ratio");
        // The largest ratio there is: luminance 1 against 0 gives (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("white on black") << "#FFF" << "#000" << 21.0;
        QTest::newRow("same colour") << "#0d8484" << "#0d8484" << 1.0;
        QTest::newRow("order does not matter") << "#000" << "#FFF" << 21.0;
        QTest::newRow("grey on white, just under AA") << "#777" << "#FFF" << 4.48;
        QTest::newRow("the old accent on the side panel") << "#0055d4" << "#212826" << 2.33;
    }

    void contrastRatiosFollowWcag()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, ratio);
        // The expected ratios are written with two decimals, hence the tolerance of 0.01.
        QVERIFY2(qAbs(StyleColours::Contrast(QColor(a), QColor(b)) - ratio) < 0.01,
                 qPrintable(QString::number(StyleColours::Contrast(QColor(a), QColor(b)))));
    }

    // Every text, icon and frame colour of the style against what it is drawn on meets WCAG AA.
    void everyStyleColourPairMeetsAa()
    {
        // Failures are gathered and reported together, so one run names every pair to be changed.
        // The comparison uses the unrounded ratio: 4.497 against a needed 4.5 fails, although it
        // is printed as 4.50.
        QStringList failing;
        for (const StyleColours::Pair &pair : StyleColours::Pairs()) {
            const double ratio = StyleColours::Contrast(pair.fore, pair.back);
            qInfo("%5.2f (needs %.1f) %s %s on %s", ratio, pair.needed, pair.where,
                  qPrintable(pair.fore.name()), qPrintable(pair.back.name()));
            if (ratio < pair.needed)
                failing << QString("%1: %2").arg(pair.where).arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(failing.isEmpty(), qPrintable(failing.join("; ")));
    }
};

// Pixmaps and fonts need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestResources)
#include "test_resources.moc"
