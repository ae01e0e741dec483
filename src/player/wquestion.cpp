/*
 * Builds one exam question from its JSON object: numbered text, an optional picture and a
 * two-column grid of options in random order. A button's id in the group is the option's index in
 * the JSON, not its place on screen, so Choice does not depend on the shuffle. Index 0 is the
 * right answer, and MarkChoice treats any higher one as wrong. Marks are object names on the
 * labels, and each label is tied to its radio button as its buddy, which clicks and lookups both
 * rely on.
 */
#include "player/wquestion.h"

#include "library/wsearch.h"
#include "player/limage.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"
#include "widgets/picturefile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// Width of an option's radio button.
constexpr int kRadioWidth = 20;
}

// The id always has 12 bytes: a shorter one is padded with zero bytes and a longer one is cut. The
// members are filled in before Options adds buttons to the group.
WQuestion::WQuestion(const QJsonObject &item, int number, const QDir &folder, QWidget *parent)
    : QWidget(parent),
      id(QByteArray::fromHex(item.value("_id").toString().toLatin1()).leftJustified(12, '\0', true)),
      group(new QButtonGroup(this))
{
    setObjectName("question");
    group->setExclusive(true);
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->setSpacing(15);
    const QString text = Text(item.value("desc"));
    setLayoutDirection(Direction(text));
    layout->addWidget(Label(QString::number(number) + ". ", text, folder));
    if (item.contains("img"))
        Picture(item.value("img").toString(), folder);
    Options(item.value("opts").toArray(), folder, number);
}

Qt::LayoutDirection WQuestion::Direction(const QString &html)
{
    return WSearch::DirOf(html) == QLatin1String("rtl") ? Qt::RightToLeft : Qt::LeftToRight;
}

LRichText *WQuestion::Label(const QString &prefix, const QString &html, const QDir &folder)
{
    auto *label = new LRichText("<div dir='" + WSearch::DirOf(html) + "'>" + html + "</div>", folder);
    // Into the first paragraph of the text, so that a text that opens with one keeps its number.
    QTextCursor start(label->document);
    start.insertText(WSearch::MarkOf(html) + prefix, start.block().charFormat());
    return label;
}

// Returns the numbers 0 to options - 1 in random order, by swapping each position from the last
// down with a random one at or before it.
QVector<int> WQuestion::Cells(int options)
{
    QVector<int> cells(options);
    for (int i = 0; i < cells.size(); ++i)
        cells[i] = i;
    for (int i = cells.size() - 1; i > 0; --i) {
        const quint64 r = QRandomGenerator::global()->generate();
        // Scales a 32-bit random number to 0..i without a division: for i = 3 and r = 2147483648,
        // r * 4 >> 32 is 2. The product needs 64 bits.
        std::swap(cells[i], cells[int((r * quint64(i + 1)) >> 32)]);
    }
    return cells;
}

// Options may be written as bare numbers or booleans, so 3 gives "3" and true gives "true". Null,
// a missing value, an array or an object gives an empty text.
QString WQuestion::Text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    return {};
}

// A picture that cannot be found or read is left out, and the question still appears.
void WQuestion::Picture(const QString &name, const QDir &folder)
{
    const QString path = CourseDocument::PicturePath(folder, name);
    if (path.isEmpty())
        return;
    const QPixmap pixmap = QPixmap::fromImage(PictureFile::Read(path));
    if (pixmap.isNull())
        return;
    LImage *image = new LImage;
    image->setObjectName("image");
    image->setPixmap(pixmap);
    image->setScaledContents(true);
    // Lets the layout shrink the label below the size of its pixmap.
    image->setMinimumSize(1, 1);
    image->imageWidth = pixmap.width();
    image->imageHeight = pixmap.height();
    layout()->addWidget(image);
    layout()->setAlignment(image, Qt::AlignHCenter);
}

void WQuestion::Options(const QJsonArray &options, const QDir &folder, int number)
{
    QWidget *answers = new QWidget;
    answers->setObjectName("answers");
    QGridLayout *grid = new QGridLayout(answers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Options beyond kMaxOptions are not shown.
    const int count = qMin(options.size(), kMaxOptions);
    const QVector<int> cells = Cells(count);
    for (int j = 0; j < count; ++j) {
        QWidget *cell = new QWidget;
        QHBoxLayout *row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const QString text = Text(options.at(j));
        // The button sits before the option's text in the text's own direction.
        cell->setLayoutDirection(Direction(text));
        QRadioButton *radio = new QRadioButton;
        radio->setFixedWidth(kRadioWidth);
        // The radio buttons sit in separate parent widgets, so only the group makes them exclude
        // one another.
        group->addButton(radio, j);
        LRichText *label = Label(QString(), text, folder);
        if (j == 0)
            label->setObjectName("answer");
        label->setBuddy(radio);
        // A screen reader reads the option's text and its question's number on the button.
        static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}]"));
        radio->setAccessibleName(label->document->toPlainText().remove(marks).trimmed());
        radio->setAccessibleDescription(tr("Question %1").arg(number));
        label->installEventFilter(this);
        row->addWidget(radio);
        row->addWidget(label);
        // The cell number gives the row and column: with cells 2, 0, 3, 1, option 0 lands in row
        // 1, column 0.
        grid->addWidget(cell, cells[j] / 2, cells[j] % 2);
    }
    layout()->addWidget(answers);
}

// The casts hold because Options installs this filter only on option labels, whose buddy is their
// radio button. A left click on the text thus selects the option.
bool WQuestion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        if (QWidget *radio = static_cast<QLabel *>(watched)->buddy())
            static_cast<QRadioButton *>(radio)->click();
    return QWidget::eventFilter(watched, event);
}

// Choice is -1 with nothing selected and 0 for the right answer; neither gets a mark.
void WQuestion::MarkChoice()
{
    const int choice = Choice();
    if (choice > 0)
        if (QWidget *label = Label(choice))
            label->setObjectName("wrong");
}

void WQuestion::Clear()
{
    for (QLabel *label : findChildren<QLabel *>("wrong"))
        label->setObjectName(QString());
    QAbstractButton *checked = group->checkedButton();
    if (!checked)
        return;
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // that one step.
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}

int WQuestion::Choice() const { return group->checkedId(); }

// Finds the label through its buddy; option has to be the id of a button in the group.
QLabel *WQuestion::Label(int option) const
{
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == group->button(option))
            return label;
    return nullptr;
}

// False when the question came without options, as no button was then added.
bool WQuestion::Answerable() const { return !group->buttons().isEmpty(); }
