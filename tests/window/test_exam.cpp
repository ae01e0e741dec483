/*
 * Takes exams through the window as a student would: a test makes an entry, opens its row, starts,
 * chooses and ends, then looks at the page, the results that reached the simulated service and the
 * rows left in the database. The init slot gives each test and data row a fresh ExamRig, and Serve
 * replaces it by one whose simulator answers differently, so rows and widgets of the former rig
 * must not be used afterwards. Choices are option numbers as the entry lists them, 0 being the
 * right one; the shuffled grid cells are compared separately.
 */
#include "ui/stylesheet.h"
#include "examrig.h"
#include "part.h"
#include "simulator.h"

#include "base/configs.h"
#include "base/database.h"
#include "base/globals.h"
#include "ui/wdialog.h"
#include "app/win.h"
#include "library/wexam.h"
#include "library/wsearch.h"
#include "widgets/bload.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"
#include "player/merror.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wquestion.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QtTest>

namespace {
// Stands before the countdown that MExam::WaitText gives, so a full label is this prefix followed
// by, for example, "1:00".
const QString kWaitPrefix = "‹ شرکت مجدد در آزمون پس از: ";

// The grid cell (row * 2 + column) of every option of a question.
QList<int> CellsOf(const WQuestion *question)
{
    const QGridLayout *grid = question->findChild<QWidget *>("answers")->findChild<QGridLayout *>();
    QList<int> cells;
    // The list follows the order of the button group and not that of the grid. The grid holds the
    // parent of each radio button, since button and text share one cell; row 1, column 0 gives
    // cell 2.
    for (QAbstractButton *button : question->group->buttons()) {
        int row = 0, column = 0, spanRows = 0, spanColumns = 0;
        grid->getItemPosition(grid->indexOf(button->parentWidget()), &row, &column, &spanRows,
                              &spanColumns);
        cells << row * 2 + column;
    }
    return cells;
}

// What a rich-text label of a question shows.
QString Shown(const LRichText *label) { return label->document->toPlainText(); }

QStringList OptionTexts(const WQuestion *question)
{
    // The order is that in which the options were added to the group, so the texts can be compared
    // with the entry by index, wherever the shuffle has put them.
    QStringList texts;
    for (QAbstractButton *button : question->group->buttons())
        texts << Shown(button->parentWidget()->findChild<LRichText *>());
    return texts;
}

// Hidden dialogs that still exist are passed over; with none visible the result is null, which
// callers have to check.
WDialog *OpenDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
}

class TestExam : public QObject
{
    Q_OBJECT
    std::unique_ptr<ExamRig> rig;

    // Asked anew at each use, because Serve replaces the rig and waitSurvivesRestart replaces the
    // window, which would leave a stored pointer dangling.
    MExam *Runner() const { return rig->Runner(); }

    // The exam results that have reached the service once n of them have or a while has passed.
    QList<QByteArray> Results(int n)
    {
        // Waits for up to 5 seconds. With n = 0 the condition holds from the start and just the
        // pause below remains.
        ExamRig::PumpUntil([&] { return rig->Results().size() >= n; }, 5000);
        // The extra time lets a result that should not have been sent arrive too, so a comparison
        // of the count also catches one too many.
        ExamRig::Pump(300);
        return rig->Results();
    }

    // Bodies of the online checks the service has received.
    QList<QByteArray> CheckBodies()
    {
        QList<QByteArray> bodies;
        // A check is told from other posts by its first byte, 0x32; the onlineCheck test compares
        // the whole body.
        for (const Simulator::Request &request : rig->sim.requests())
            if (request.method == "POST" && request.body.startsWith('\x32'))
                bodies << request.body;
        return bodies;
    }
    int Checks() { return CheckBodies().size(); }

    void Serve(const QStringList &simArgs)
    {
        // The old rig is destroyed first; assigning the new one directly would build it while the
        // old one still exists.
        rig.reset();
        rig = std::make_unique<ExamRig>(simArgs);
    }

private slots:
    void init()
    {
        // Qt Test calls this before each test and also before each data row, so no wait, pass or
        // result carries over from one to the next.
        rig = std::make_unique<ExamRig>();
    }
    void cleanup() { rig.reset(); }

    // The letter picks the function: p is WaitPhrase with n in minutes, t is WaitText and c is
    // Clock, both with n in seconds. The rows sit on either side of the limits where the unit
    // changes.
    void values_data()
    {
        // Computed in the test itself, where the rig's catalogue is installed.
        QTest::addColumn<char>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("want");
        QTest::newRow("60 min") << 'p' << 60 << "60 دقیقه";
        // Up to 60 the phrase stays in minutes. From 61 it is in hours, rounded: 61 / 60 = 1.02
        // gives 1.
        QTest::newRow("61 min") << 'p' << 61 << "1 ساعت";
        QTest::newRow("90 min, half up") << 'p' << 90 << "2 ساعت";
        QTest::newRow("1440 min") << 'p' << 1440 << "24 ساعت";
        // The same happens at a day: 1440 minutes are still 24 hours, and 1441 / 1440 rounds to 1
        // day.
        QTest::newRow("1441 min") << 'p' << 1441 << "1 روز";
        QTest::newRow("2160 min, half up") << 'p' << 2160 << "2 روز";
        QTest::newRow("3:05:09") << 't' << 3 * 3600 + 5 * 60 + 9 << "3:05:09";
        QTest::newRow("60 s") << 't' << 60 << "1:00";
        QTest::newRow("59 s") << 't' << 59 << "0:59";
        QTest::newRow("3599 s") << 't' << 3599 << "59:59";
        QTest::newRow("3600 s") << 't' << 3600 << "1:00:00";
        // 90000 = 86400 + 3600, so one day is split off and one hour remains.
        QTest::newRow("90000 s") << 't' << 90000 << "1 روز 1:00:00";
        QTest::newRow("clock 1 min") << 'c' << 60 << "00:01:00";
        QTest::newRow("clock 0") << 'c' << 0 << "00:00:00";
        // Clock has no days, so its hours run on: 90000 / 3600 = 25.
        QTest::newRow("clock beyond a day") << 'c' << 90000 << "25:00:00";
    }
    void values()
    {
        QFETCH(char, kind);
        QFETCH(int, n);
        QFETCH(QString, want);
        const QString got = kind == 'p' ? MExam::WaitPhrase(n) : kind == 't' ? MExam::WaitText(n) : MExam::Clock(n);
        QCOMPARE(got, want);
    }

    // The retake phrase and the countdown in the plural forms of other catalogues.
    void timesInOtherLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<char>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("want");
        QTest::newRow("English 1 min") << "English" << 'p' << 1 << "1 minute";
        QTest::newRow("English 45 min") << "English" << 'p' << 45 << "45 minutes";
        QTest::newRow("English 3 hours") << "English" << 'p' << 180 << "3 hours";
        QTest::newRow("English 1 day") << "English" << 'p' << 1441 << "1 day";
        QTest::newRow("English 2 days") << "English" << 'p' << 2880 << "2 days";
        QTest::newRow("English a day left") << "English" << 't' << 90000 << "1 day 1:00:00";
        QTest::newRow("English 2 days left") << "English" << 't' << 2 * 86400 + 59 << "2 days 0:00:59";
        // Arabic words the amount differently for one, for two, for a few and from eleven on; the
        // dual of the next row carries no figure at all.
        QTest::newRow("Arabic 1 min") << "Arabic" << 'p' << 1 << "دقيقة واحدة";
        QTest::newRow("Arabic 2 min") << "Arabic" << 'p' << 2 << "دقيقتين";
        QTest::newRow("Arabic 5 hours") << "Arabic" << 'p' << 300 << "5 ساعات";
        QTest::newRow("Arabic 11 days") << "Arabic" << 'p' << 11 * 1440 << "11 يومًا";
        QTest::newRow("Kurdi 3 hours") << "Kurdi" << 'p' << 180 << "3 کاتژمێر";
    }
    void timesInOtherLanguages()
    {
        QFETCH(QString, language);
        QFETCH(char, kind);
        QFETCH(int, n);
        QFETCH(QString, want);
        // A QTranslator takes itself out of the application when it is destroyed, so the language
        // lasts for this row alone.
        QTranslator catalogue; // asked before the rig's Farsi exam texts
        QVERIFY(catalogue.load(":/qm/" + language + ".qm"));
        QCoreApplication::installTranslator(&catalogue);
        QCOMPARE(kind == 'p' ? MExam::WaitPhrase(n) : MExam::WaitText(n), want);
    }

    void percent_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("percent");
        QTest::newRow("3 of 4") << 3 << 4 << 75;
        QTest::newRow("2 of 3 rounds up") << 2 << 3 << 67;
        // 1 / 8 is 12.5 percent, which rounds up to 13.
        QTest::newRow("1 of 8 half away from zero") << 1 << 8 << 13;
        QTest::newRow("1 of 3 rounds down") << 1 << 3 << 33;
        // Without questions there is nothing to divide by; the result is 100, which lets an empty
        // exam pass whatever its mark up to 100.
        QTest::newRow("no questions") << 0 << 0 << 100;
    }
    void percent()
    {
        QFETCH(int, correct);
        QFETCH(int, count);
        QFETCH(int, percent);
        QCOMPARE(MExam::Percent(correct, count), percent);
    }

    void shuffleCoversEveryOrder()
    {
        QSet<QVector<int>> seen;
        // Three cells have 3! = 6 orders. With 2000 even draws the chance of missing one of them
        // is negligible, so the test does not fail by accident.
        for (int n = 0; n < 2000; ++n) {
            const QVector<int> cells = WQuestion::Cells(3);
            QCOMPARE(cells.size(), 3); // the first three cells: none left empty between them
            seen.insert(cells);
        }
        QCOMPARE(seen.size(), 6);
        QVector<int> six = WQuestion::Cells(6);
        // Sorting drops the order and leaves the question of whether each cell from 0 to 5 occurs
        // exactly once.
        std::sort(six.begin(), six.end());
        QCOMPARE(six, (QVector<int>{0, 1, 2, 3, 4, 5}));
    }

    void headBlock()
    {
        // The entry sets five properties that the head can show, and a title with markup that has
        // to appear escaped.
        WExam *row = rig->Row(ExamRig::Entry(
            "0000000000000000000000e1",
            {{"mark", 60}, {"time", 20}, {"wait", 90}, {"preq", 1}, {"online", 1}},
            ExamRig::FourQuestions(), "Quiz <b>1</b>"));
        // Set by hand before opening, because the head reads it when the page is built.
        row->passed = true;
        rig->Open(row);
        QVERIFY(Runner()->isVisible());
        QWidget *head = Runner()->widget()->findChild<QWidget *>("head");
        QVERIFY(head->findChildren<QLabel *>().first()->text().contains("Quiz &lt;b&gt;1&lt;/b&gt;"));
        const QString feature = head->findChild<QLabel *>("feature")->text();
        // Passed shows the check and the retake its arrows, as the font draws them.
        const QStringList order{QString(QChar(0xE003)) + " گذرانده شده", QString(QChar(0xE001)),
                                QString(QChar(0xE002)) + " حداقل درصد صحیح: 60",
                                QString(QChar(0xE000)) + " مدت آزمون: 20 دقیقه",
                                QString(QChar(0xE004)) + " شرکت مجدد: 2 ساعت"};
        // Each search starts at the previous hit and has to land beyond it, so the features must
        // appear in this order; a missing one gives -1 and fails as well.
        int at = 0;
        for (const QString &span : order) {
            const int next = feature.indexOf(span, at);
            QVERIFY2(next > at, qPrintable(span));
            at = next;
        }
        // Five features have four gaps between them.
        QCOMPARE(feature.count("</span>     <span"), 4);
        QVERIFY(Runner()->start->isVisible());
        QVERIFY(!Runner()->box->isVisible());

        rig->Open(rig->Row(ExamRig::Entry("0000000000000000000000e2", {}, ExamRig::FourQuestions())));
        // An exam without any of these properties gets no feature label at all, not an empty one.
        QVERIFY(!Runner()->widget()->findChild<QLabel *>("feature"));
    }

    // The English interface shows the page in English, left to right, its times read as times.
    void englishPage()
    {
        QTranslator english; // asked before the rig's Farsi exam texts
        QVERIFY(english.load(":/qm/English.qm"));
        QCoreApplication::installTranslator(&english);
        QJsonArray items = ExamRig::FourQuestions();
        // Three questions remain, the "1 of 3" in the result text below.
        items.removeLast();
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000ea",
                                             {{"mark", 100}, {"time", 1}, {"wait", 180}}, items));
        rig->Open(row);
        QCOMPARE(Runner()->layoutDirection(), Qt::LeftToRight);
        const QString feature = Runner()->widget()->findChild<QLabel *>("feature")->text();
        QVERIFY2(feature.startsWith(QString("<div style='white-space: pre-wrap; line-height: 1.3; text-align: center'>") +
                                    QChar(0x200E)), qPrintable(feature));
        for (const char *text : {"minimum percentage correct: 100</span>", "duration: 1 minute</span>",
                                 "retake after 3 hours</span>"})
            QVERIFY2(feature.contains(text), text);
        rig->ClickStart();
        QCOMPARE(Runner()->timer->text(), QString("00:01:00"));
        // One right answer of three is 33 percent and misses the mark of 100, so the wait of 180
        // minutes begins, shown as 3:00:00.
        QVERIFY(rig->Choose(0, 0));
        rig->ClickEnd();
        // The result is HTML; turning it into plain text keeps colours and tags out of the
        // comparison.
        QCOMPARE(QTextDocumentFragment::fromHtml(Runner()->result->text()).toPlainText(),
                 QString("You answered 1 of 3 questions correctly. You did not reach the pass mark."));
        QCOMPARE(Runner()->waiting->text(), QString("› Retake in 3:00:00"));
    }

    // A right-to-left interface runs the page right to left; a question, and each option's
    // button and text, keep the direction of their own writing whatever the page's, and a
    // question that opens with a paragraph has its number in it.
    void rightToLeftPage()
    {
        const QJsonArray items{ExamRig::Question("0000000000000000000000b1", {"blue", "سبز"}, "<p>Which colour?</p>"),
                               ExamRig::Question("0000000000000000000000b2", {"a"}, "کدام رنگ؟")};
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000eb", {{"mark", 50}}, items));
        // The setting is shared by the whole program, so it is turned back right after Show,
        // before a failing check could leave the function.
        CONFS->ltr = false;
        MExam page;
        page.Show(row);
        CONFS->ltr = true;
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
        // Label 0 of a question is its own text; the labels of the options come after it.
        const auto block = [&page](int question, int label) {
            return page.questions.at(question)->findChildren<LRichText *>().at(label)->document;
        };
        const auto direction = [](const QTextDocument *text) { return text->begin().blockFormat().layoutDirection(); };
        QCOMPARE(page.questions.at(0)->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(page.questions.at(1)->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(direction(block(0, 0)), Qt::LeftToRight);
        // The invisible direction mark and the number stand in the same paragraph as the text. Put
        // before the opening paragraph tag, they would form a block of their own and the count
        // below would be 2.
        QCOMPARE(block(0, 0)->toPlainText(), QChar(0x200E) + QString("1. Which colour?"));
        QCOMPARE(block(0, 0)->blockCount(), 1);
        QCOMPARE(direction(block(1, 0)), Qt::RightToLeft);
        QCOMPARE(block(1, 0)->toPlainText(), QChar(0x200F) + QString("2. کدام رنگ؟"));
        for (QAbstractButton *radio : page.questions.at(0)->group->buttons()) {
            // The button's id is the option's place in the entry, so 1 is the Farsi text in
            // whichever cell it was put.
            const bool farsi = page.questions.at(0)->group->id(radio) == 1;
            const Qt::LayoutDirection own = farsi ? Qt::RightToLeft : Qt::LeftToRight;
            const LRichText *label = radio->parentWidget()->findChild<LRichText *>();
            QCOMPARE(radio->parentWidget()->layoutDirection(), own);
            QCOMPARE(direction(label->document), own);
            QCOMPARE(label->document->toPlainText(), farsi ? QChar(0x200F) + QString("سبز") : QChar(0x200E) + QString("blue"));
        }
    }

    void questionsAndGrid()
    {
        QJsonArray items{
            ExamRig::Question("0000000000000000000000a1", {"yes", "no", "maybe"}, "Three <i>"),
            ExamRig::Question("0000000000000000000000a2", {"1", "2", "3", "4", "5", "6"}),
            ExamRig::Question("0000000000000000000000a3", {}),
            "not a question",
            ExamRig::Question("0000000000000000000000a4", {42, true, QJsonObject{}, "x\ny"}),
        };
        rig->Open(rig->Row(ExamRig::Entry("0000000000000000000000e3", {}, items)));
        const QList<WQuestion *> &questions = Runner()->questions;
        // Five items give four questions: the bare string is skipped and takes no number, so the
        // last question is numbered 4.
        QCOMPARE(questions.size(), 4);
        // The first question has no object name and the second has one, so a style rule for
        // #question does not apply to the first.
        QCOMPARE(questions[0]->objectName(), QString());
        QCOMPARE(questions[1]->objectName(), QString("question"));
        QCOMPARE(questions[0]->id, QByteArray::fromHex("0000000000000000000000a1"));
        // Question texts are rich text: the markup is rendered, not shown.
        QCOMPARE(Shown(questions[0]->findChild<LRichText *>()), WSearch::DirectionMark() + "1. Three ");
        QCOMPARE(Shown(questions[3]->findChild<LRichText *>()), WSearch::DirectionMark() + "4. Q");

        // Three options fill three of the four cells; the correct one is named for the green.
        const QList<int> three = CellsOf(questions[0]);
        // Three different cells, none above 3, mean that no two options share a cell and that the
        // options stay within two rows.
        QCOMPARE(QSet<int>(three.begin(), three.end()).size(), 3);
        QVERIFY(*std::max_element(three.begin(), three.end()) <= 3);
        QCOMPARE(questions[0]->findChildren<QLabel *>("answer").size(), 1);
        QVERIFY(Shown(questions[0]->findChild<LRichText *>("answer")).contains("yes"));
        // More options than cells get more rows; none at all leaves the question unscored.
        QList<int> six = CellsOf(questions[1]);
        std::sort(six.begin(), six.end());
        QCOMPARE(six, (QList<int>{0, 1, 2, 3, 4, 5}));
        QVERIFY(!questions[2]->Answerable());
        const QStringList texts = OptionTexts(questions[3]);
        // Options that are not strings are still shown: the number and the boolean as text, the
        // object as an empty option with just its direction mark, and a line break as a space.
        QVERIFY(texts[0].contains("42"));
        QVERIFY(texts[1].contains("true"));
        QCOMPARE(texts[2], WSearch::DirectionMark());
        QVERIFY(texts[3].endsWith("x y"));
    }

    void questionPictures()
    {
        QTemporaryDir folder;
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(folder.filePath("q.png")));
        // Written to the parent of the temporary folder so that the "../" name leads to a real
        // picture; being outside that folder, it is removed by hand at the end.
        QVERIFY(picture.save(folder.path() + "/../outside.png"));
        QFile broken(folder.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file begins like a PNG but holds no picture data, so it is the decoding that fails.
        broken.write("\x89PNG\r\n\x1a\n not a picture");
        broken.close();
        // Picture names are resolved against this folder, so it is set before Open, which builds
        // the questions.
        Runner()->folder = QDir(folder.path());
        QJsonArray items;
        for (const char *name : {"q.png", "../outside.png", "/etc/passwd", "missing.png", "broken.png"}) {
            QJsonObject question = ExamRig::Question(QString(24, 'b'), {"a", "b"});
            question.insert("img", name);
            items.append(question);
        }
        rig->Open(rig->Row(ExamRig::Entry("0000000000000000000000e9", {}, items)));
        // The questions are hidden until the exam starts; sizes mean something once they are shown
        // and the layout has had time to run.
        rig->ClickStart();
        ExamRig::Pump(100);
        const QList<WQuestion *> &questions = Runner()->questions;
        QLabel *image = questions[0]->findChild<QLabel *>("image");
        QVERIFY(image);
        QVERIFY(image->hasScaledContents());
        // The label keeps the picture's proportions of 400x300: a width of 200 asks for a height
        // of 150.
        QCOMPARE(image->height(), image->width() * 300 / 400);
        // A picture that is refused, missing or broken leaves no label behind, not even an empty
        // one.
        for (int i = 1; i < questions.size(); ++i)
            QVERIFY2(!questions[i]->findChild<QLabel *>("image"), qPrintable(QString::number(i)));
        QFile::remove(folder.path() + "/../outside.png");
    }

    void showingAgainClearsAnswersOnly()
    {
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000e4", {}, ExamRig::FourQuestions()));
        rig->Open(row);
        rig->ClickStart();
        QVERIFY(row->running);
        QVERIFY(rig->Choose(0, 2));
        QVERIFY(rig->Choose(3, 0));
        QCOMPARE(Runner()->questions[0]->Choice(), 2);
        // A click on an option's text chooses it too.
        QLabel *answer = Runner()->questions[1]->findChild<QLabel *>("answer");
        QTest::mouseClick(answer, Qt::LeftButton);
        QCOMPARE(Runner()->questions[1]->Choice(), 0);
        // The cells are noted before the second Show, so that a new shuffle would be noticed.
        QList<QList<int>> before;
        for (WQuestion *question : Runner()->questions)
            before << CellsOf(question);
        WQuestion *first = Runner()->questions[0];
        // Showing the exam that is already on the page keeps the question widgets and their cells,
        // clears the choices to -1 and lets the attempt go on.
        Runner()->Show(row);
        QCOMPARE(Runner()->questions[0], first);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Runner()->questions[i]->Choice(), -1);
            QCOMPARE(CellsOf(Runner()->questions[i]), before[i]);
        }
        QVERIFY(row->running);
    }

    void scoring_data()
    {
        QTest::addColumn<int>("mark");
        // The numbers are options as listed in the entry: 0 is right and anything above it is
        // wrong.
        QTest::addColumn<QList<int>>("choices"); // per question, -1 unanswered
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("passes");
        QTest::newRow("mark 0, nothing answered") << 0 << QList<int>{-1, -1, -1, -1} << 4 << true;
        // 3 / 4 is exactly 75, so reaching the mark is enough.
        QTest::newRow("3 of 4, mark 75") << 75 << QList<int>{0, 0, 0, 1} << 4 << true;
        QTest::newRow("2 of 4, mark 75") << 75 << QList<int>{0, 2, 0, -1} << 4 << false;
        // 2 / 3 is 66.67 percent and passes a mark of 67 because it is rounded before the
        // comparison.
        QTest::newRow("2 of 3, mark 67") << 67 << QList<int>{0, 0, 1} << 3 << true;
        QTest::newRow("mark above 100 asks for all") << 150 << QList<int>{0, 0, 0, 1} << 4 << false;
        // Even 0 percent lies above a negative mark, so four wrong answers pass.
        QTest::newRow("negative mark passes") << -5 << QList<int>{1, 1, 1, 1} << 4 << true;
    }
    void scoring()
    {
        QFETCH(int, mark);
        QFETCH(QList<int>, choices);
        QFETCH(int, count);
        QFETCH(bool, passes);
        QJsonArray items = ExamRig::FourQuestions();
        while (items.size() > count)
            items.removeLast();
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000e5", {{"mark", mark}}, items));
        rig->Open(row);
        rig->ClickStart();
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i] >= 0)
                QVERIFY(rig->Choose(i, choices[i]));
        rig->ClickEnd();
        QVERIFY(!row->running);
        QCOMPARE(row->passed, passes);
        // The right option is number 0, so counting zeros gives the number of right answers; -1
        // counts as not right.
        const int correct = int(std::count(choices.begin(), choices.end(), 0));
        const QString result = Runner()->result->text();
        QVERIFY2(result.contains(QString("%1 از %2 سوال").arg(correct).arg(count)), qPrintable(result));
        QCOMPARE(result.contains(StyleColours::Right().name()), passes);
        // Every attempt ends with the choices on show: the right options marked, and each wrong
        // choice; a pass offers no new attempt.
        QVERIFY(Runner()->box->isVisible());
        QVERIFY(Runner()->box->styleSheet().contains("#wrong {color: #B05"));
        for (int i = 0; i < count; ++i) {
            const QList<QLabel *> wrong = Runner()->questions[i]->findChildren<QLabel *>("wrong");
            // An unanswered question gets no wrong label; one appears where an option above 0 was
            // chosen, beside the right option that is marked in each question.
            QCOMPARE(wrong.size(), i < choices.size() && choices[i] > 0 ? 1 : 0);
            QCOMPARE(Runner()->questions[i]->findChildren<QLabel *>("answer").size(), 1);
        }
        QCOMPARE(Runner()->start->isVisible(), !passes);
        // A pass has to send exactly one result and a failed offline attempt none; either way
        // nothing may stay in the queue.
        QCOMPARE(Results(passes ? 1 : 0).size(), passes ? 1 : 0);
        QCOMPARE(ExamRig::Queued(), 0);
    }

    void resultRecord()
    {
        // Four questions, three answered: 12 + 1 + 3 x 13 bytes.
        WExam *row = rig->Row(ExamRig::Entry("0123456789abcdef01234567", {}, ExamRig::FourQuestions()));
        rig->Open(row);
        rig->ClickStart();
        QVERIFY(rig->Choose(0, 0));
        QVERIFY(rig->Choose(1, 3));
        QVERIFY(rig->Choose(3, 0));
        rig->ClickEnd();
        const QList<QByteArray> results = Results(1);
        QCOMPARE(results.size(), 1);
        const QByteArray record = results[0];
        QCOMPARE(record.size(), 52);
        // The byte after the exam's id is the number of answers less one, so three answers give 2.
        // Then follow 13 bytes per answer: the question's id and the chosen option, as listed and
        // not as shuffled. The third question was left out and has no entry.
        QByteArray want = QByteArray::fromHex("0123456789abcdef01234567") + char(2);
        want += QByteArray::fromHex("000000000000000000000001") + char(0);
        want += QByteArray::fromHex("000000000000000000000002") + char(3);
        want += QByteArray::fromHex("000000000000000000000004") + char(0);
        QCOMPARE(record.toHex(), want.toHex());
        // The choices on show after a pass are what was handed in; clicks no longer change them.
        QVERIFY(Runner()->box->isVisible());
        // Choose reports failure because the options no longer react once the exam has ended.
        QVERIFY(!rig->Choose(1, 0));
        QCOMPARE(Runner()->questions[1]->Choice(), 3);
        QCOMPARE(rig->win->Open()->User().value("exams").toArray(), QJsonArray{"0123456789abcdef01234567"});
        // This constructor runs the statement at once on the default database, so next moves
        // directly to the stored record.
        QSqlQuery query("SELECT buf FROM metas WHERE key=1");
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toByteArray(),
                 QByteArray(R"({"exams":["0123456789abcdef01234567"]})"));
    }

    void noQuestionsPasses()
    {
        // The mark of 80 is reached without an answer because Percent gives 100 for 0 of 0.
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000e6", {{"mark", 80}}, {}));
        rig->Open(row);
        rig->ClickStart();
        rig->ClickEnd();
        QVERIFY(row->passed);
        QVERIFY(Runner()->result->text().contains("0 از 0 سوال"));
    }

    void failedRetakeAtOnceOrAfterWait()
    {
        WExam *now = rig->Row(ExamRig::Entry("0000000000000000000000e7", {{"mark", 100}}, ExamRig::FourQuestions()));
        rig->Open(now);
        rig->ClickStart();
        rig->ClickEnd();
        QVERIFY(Runner()->start->isVisible());
        QVERIFY(!Runner()->waiting->isVisible());
        // -1 means that no start of a wait was stored: without a "wait" in the entry a new attempt
        // may begin at once.
        QCOMPARE(ExamRig::StoredWait(now->id), -1);
        QVERIFY(Results(0).isEmpty()); // offline and failed: nothing to report
        QCOMPARE(ExamRig::Queued(), 0);

        WExam *later = rig->Row(ExamRig::Entry("0000000000000000000000e8", {{"mark", 100}, {"wait", 1}},
                                               ExamRig::FourQuestions()));
        rig->Open(later);
        rig->ClickStart();
        // What is stored is the moment the attempt ended and not the end of the wait; one second
        // of difference is allowed for a clock that ticks in between.
        const qint64 ended = QDateTime::currentSecsSinceEpoch();
        rig->ClickEnd();
        QVERIFY(!Runner()->start->isVisible());
        QVERIFY(Runner()->waiting->isVisible());
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "1:00");
        QVERIFY(qAbs(ExamRig::StoredWait(later->id) - ended) <= 1);
        QVERIFY(ExamRig::PumpUntil([&] { return Runner()->waiting->text() == kWaitPrefix + "0:59"; }, 2500));

        // Reopened within the wait, the page counts down what is left of it.
        rig->Open(now);
        QSqlQuery query;
        query.prepare("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)");
        query.addBindValue(later->id);
        // The wait of 60 seconds is made to look 58 seconds old, so 60 - 58 = 2 seconds remain and
        // the test need not wait a full minute.
        query.addBindValue(QDateTime::currentSecsSinceEpoch() - 58);
        query.exec();
        rig->Open(later);
        QVERIFY(Runner()->waiting->isVisible());
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "0:02");
        // When the countdown runs out, Start has to come back by itself, without the page being
        // opened again.
        QVERIFY(ExamRig::PumpUntil([&] { return Runner()->start->isVisible(); }, 3500));
        QVERIFY(!Runner()->waiting->isVisible());
    }

    void runningExamRefusesOtherItems()
    {
        WExam *first = rig->Row(ExamRig::Entry("0000000000000000000000e9", {}, ExamRig::FourQuestions()));
        WExam *second = rig->Row(ExamRig::Entry("0000000000000000000000ea", {}, ExamRig::FourQuestions()));
        rig->Open(first);
        rig->ClickStart();
        // However often it is asked (media keys held down), one dialog says so.
        for (int i = 0; i < 300; ++i)
            rig->win->Start(second);
        QCOMPARE(Runner()->exam.data(), first);
        QVERIFY(first->running);
        // Counts the visible dialogs: 300 refused requests may leave just one.
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<WDialog *>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        WDialog *dialog = OpenDialog();
        QVERIFY(dialog);
        bool said = false;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            said = said || label->text().contains("The exam is not over.");
        QVERIFY(said);
        // The dialog is removed so that it no longer stands in the way; once the first exam has
        // ended, the second one opens normally.
        delete dialog;
        rig->ClickEnd();
        rig->Open(second);
        QCOMPARE(Runner()->exam.data(), second);
    }

    void passUnlocksGatedItems()
    {
        WExam *gate = rig->Row(ExamRig::Entry("0000000000000000000000eb", {{"preq", 1}}, ExamRig::FourQuestions()));
        // The last argument ties this row to the gate, whose "preq" makes passing it the condition
        // for opening this one.
        WExam *gated = rig->Row(ExamRig::Entry("0000000000000000000000ec", {}, ExamRig::FourQuestions()), gate);
        rig->win->Start(gated);
        QVERIFY(!Runner()->isVisible());
        QVERIFY(Part<MError>(rig->win)->isVisible()); // code 5 and its way to the exam
        rig->Open(gate);
        rig->ClickStart();
        // The gate has no mark, so ending it without an answer is already a pass.
        rig->ClickEnd();
        QVERIFY(gate->passed);
        rig->win->Start(gated);
        QVERIFY(!Part<MError>(rig->win)->isVisible());
        QCOMPARE(rig->win->content, gated);
    }

    void onlineCheck()
    {
        // The simulator uses up these answers one check at a time: the first fails, the second
        // asks for 90 seconds and the third, 0, lets the attempt begin.
        Serve({"--exam-check", "fail,90,0"});
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000f1",
                                             {{"online", 1}, {"mark", 100}, {"wait", 1}},
                                             ExamRig::FourQuestions()));
        WExam *other = rig->Row(ExamRig::Entry("0000000000000000000000f2", {}, {}));
        rig->Open(row);

        // The service cannot be reached: the label says so and Start stays for another try.
        rig->ClickStart();
        // The button is busy while the answer is awaited; the attempt must not run before the
        // service has agreed.
        QVERIFY(Runner()->start->busy);
        QVERIFY(ExamRig::PumpUntil([&] { return !Runner()->start->busy; }, 5000));
        QVERIFY(Runner()->failed->isVisible());
        QVERIFY(Runner()->start->isVisible());
        QVERIFY(!row->running);
        const QList<QByteArray> checks = CheckBodies();
        QCOMPARE(checks.size(), 1);
        // The body is the bytes 32 02, then what Lid returns, then the exam's id. The length 2 is
        // given so that exactly these two bytes are taken.
        QCOMPARE(checks[0].toHex(), (QByteArray("\x32\x02", 2) + rig->win->Open()->Lid() + row->id).toHex());

        // The service asks for 90 seconds: counted from 1:30, and still so after reopening.
        rig->ClickStart();
        QVERIFY(ExamRig::PumpUntil([&] { return Runner()->waiting->isVisible(); }, 5000));
        QVERIFY(!Runner()->failed->isVisible());
        QVERIFY(!Runner()->start->isVisible());
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "1:30");
        // The page works out what is left as stored start + the exam's own wait - now. For 90
        // seconds with a wait of 60 the start has to lie 90 - 60 = 30 seconds in the future.
        QVERIFY(qAbs(ExamRig::StoredWait(row->id) - (QDateTime::currentSecsSinceEpoch() + 90 - 60)) <= 1);
        rig->Open(other);
        ExamRig::Pump(1100);
        rig->Open(row);
        QVERIFY(Runner()->waiting->isVisible());
        // Two values are accepted because opening the page takes time of its own on top of the 1.1
        // seconds.
        QVERIFY2(QStringList({kWaitPrefix + "1:29", kWaitPrefix + "1:28"}).contains(Runner()->waiting->text()),
                 qPrintable(Runner()->waiting->text()));

        // Once the wait is over the service lets the attempt run; a failed online attempt is
        // reported and starts the exam's own wait.
        QSqlQuery query;
        query.prepare("UPDATE metas SET num=? WHERE id=? AND key=0");
        // A start 60 seconds ago uses up the exam's wait of one minute exactly, so the page offers
        // Start again.
        query.addBindValue(QDateTime::currentSecsSinceEpoch() - 60);
        query.addBindValue(row->id);
        query.exec();
        rig->Open(other);
        rig->Open(row);
        QVERIFY(Runner()->start->isVisible());
        rig->ClickStart();
        QVERIFY(ExamRig::PumpUntil([&] { return row->running; }, 5000));
        QVERIFY(rig->Choose(0, 1));
        rig->ClickEnd();
        // This is the exam's own wait of one minute, no longer the 90 seconds the service had
        // asked for.
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "1:00");
        const QList<QByteArray> results = Results(1);
        QCOMPARE(results.size(), 1);
        // Id, count byte and one answer make 26 bytes. The count byte is 0, as it holds the number
        // of answers less one.
        QCOMPARE(results[0].size(), 12 + 1 + 13);
        QCOMPARE(results[0].at(12), char(0));
        QVERIFY(!row->passed);
    }

    void passedExamIsNotCheckedOrReportedAgain()
    {
        Serve({"--exam-check", "0"});
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000f3",
                                             {{"online", 1}, {"mark", 50}, {"wait", 30}},
                                             ExamRig::FourQuestions()));
        rig->Open(row);
        rig->ClickStart();
        QVERIFY(ExamRig::PumpUntil([&] { return row->running; }, 5000));
        for (int i = 0; i < 4; ++i)
            QVERIFY(rig->Choose(i, 0));
        rig->ClickEnd();
        QVERIFY(row->passed);
        QVERIFY(!Runner()->start->isVisible());
        QCOMPARE(Results(1).size(), 1);
        // Kept to show that the second attempt changes nothing in the stored user record.
        const QJsonObject user = rig->win->Open()->User();

        // The pass has hidden Start; going to another exam and back brings it up again for a
        // voluntary retake.
        rig->Open(rig->Row(ExamRig::Entry("0000000000000000000000f4", {}, {})));
        rig->Open(row);
        QVERIFY(Runner()->start->isVisible());
        rig->ClickStart();
        QVERIFY(row->running); // no check: it runs at once
        rig->ClickEnd();       // nothing answered: failed, yet no wait after a pass
        QVERIFY(Runner()->start->isVisible());
        // Still the single result and the single check of the first attempt, and the failed retake
        // does not take the pass away.
        QCOMPARE(Results(1).size(), 1);
        QCOMPARE(Checks(), 1);
        QCOMPARE(rig->win->Open()->User(), user);
        QVERIFY(row->passed);
    }

    void waitSurvivesRestart()
    {
        const QJsonObject entry = ExamRig::Entry("0000000000000000000000f5", {{"mark", 100}, {"wait", 5}},
                                                 ExamRig::FourQuestions());
        rig->Open(rig->Row(entry));
        rig->ClickStart();
        rig->ClickEnd();
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "5:00");
        // Lets more than a second go by, so that a wait started afresh at 5:00 could be told from
        // one that went on.
        ExamRig::Pump(1100);
        // The window closes and the database with it; a new window finds the wait going on.
        rig->win.reset();
        Database::Close();
        QVERIFY(Database::Open());
        rig->win = std::make_unique<Win>();
        // The row is made anew from the same entry, so nothing but the exam's id links it to the
        // wait stored in the database.
        rig->Open(rig->Row(entry));
        QVERIFY(Runner()->waiting->isVisible());
        QVERIFY(!Runner()->start->isVisible());
        QVERIFY2(QStringList({kWaitPrefix + "4:59", kWaitPrefix + "4:58"}).contains(Runner()->waiting->text()),
                 qPrintable(Runner()->waiting->text()));
    }

    void absurdTimesAreBounded()
    {
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000ed",
                                             {{"time", 2000000000}, {"wait", 2000000000}, {"mark", -3}},
                                             ExamRig::FourQuestions()));
        rig->Open(row);
        const QString feature = Runner()->widget()->findChild<QLabel *>("feature")->text();
        // The time is limited to 366 days: 366 x 24 x 60 = 527040 minutes. The wait has the same
        // limit.
        QVERIFY(feature.contains("مدت آزمون: 527040 دقیقه"));
        QVERIFY(feature.contains("شرکت مجدد: 366 روز"));
        // A mark below zero is not shown as a requirement, so its symbol is missing from the head.
        QVERIFY(!feature.contains(QChar(0xE002)));
        rig->ClickStart();
        QVERIFY(Runner()->timer->isVisible());
        // The same limit on the clock, which counts hours without days: 366 x 24 = 8784.
        QCOMPARE(Runner()->timer->text(), QString("8784:00:00"));
        rig->ClickEnd();
        QVERIFY(row->passed);
    }
};

QTEST_MAIN(TestExam)
#include "test_exam.moc"
