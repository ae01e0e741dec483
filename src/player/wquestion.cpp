#include "player/wquestion.h"

#include "library/coursefiles.h"
#include "player/limage.h"
#include "player/picturefile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
// Cells of the answer grid: two rows of two.
constexpr int kCells = 4;
// Width of an option's radio button.
constexpr int kRadioWidth = 20;
// Right-to-left mark put in front of every text.
const QChar kRlm(0x200F);

QLabel *Wrapped(const QString &html)
{
    QLabel *label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}
}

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
    layout->addWidget(Wrapped("<div>" + QString(kRlm) + QString::number(number) + ". " +
                              Text(item.value("desc")) + "</div>"));
    if (item.contains("img"))
        Picture(item.value("img").toString(), folder);
    Options(item.value("opts").toArray());
}

QVector<int> WQuestion::Cells(int options)
{
    QVector<int> cells(qMax(options, kCells));
    for (int i = 0; i < cells.size(); ++i)
        cells[i] = i;
    for (int i = cells.size() - 1; i > 0; --i) {
        const quint64 r = QRandomGenerator::global()->generate();
        std::swap(cells[i], cells[int((r * quint64(i + 1)) >> 32)]);
    }
    return cells;
}

QString WQuestion::Text(const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toDouble());
    else if (value.isBool())
        text = value.toBool() ? "true" : "false";
    return text.toHtmlEscaped().replace('\n', "<br>");
}

void WQuestion::Picture(const QString &name, const QDir &folder)
{
    // A picture name from the course document names a file of the folder itself.
    if (!CourseFiles::Plain(name))
        return;
    const QPixmap pixmap = QPixmap::fromImage(PictureFile::Read(folder.absoluteFilePath(name)));
    if (pixmap.isNull())
        return;
    LImage *image = new LImage;
    image->setObjectName("image");
    image->setPixmap(pixmap);
    image->setScaledContents(true);
    image->setMinimumSize(1, 1);
    image->imageWidth = pixmap.width();
    image->imageHeight = pixmap.height();
    layout()->addWidget(image);
    layout()->setAlignment(image, Qt::AlignHCenter);
}

void WQuestion::Options(const QJsonArray &options)
{
    QWidget *answers = new QWidget;
    answers->setObjectName("answers");
    QGridLayout *grid = new QGridLayout(answers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const int count = qMin(options.size(), kMaxOptions);
    const QVector<int> cells = Cells(count);
    for (int j = 0; j < count; ++j) {
        QWidget *cell = new QWidget;
        QHBoxLayout *row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        QRadioButton *radio = new QRadioButton;
        radio->setFixedWidth(kRadioWidth);
        group->addButton(radio, j);
        QLabel *label = Wrapped("<div>" + QString(kRlm) + Text(options.at(j)) + "</div>");
        if (j == 0)
            label->setObjectName("answer");
        label->setBuddy(radio);
        label->installEventFilter(this);
        row->addWidget(radio);
        row->addWidget(label);
        grid->addWidget(cell, cells[j] / 2, cells[j] % 2);
    }
    layout()->addWidget(answers);
}

bool WQuestion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        if (QWidget *radio = static_cast<QLabel *>(watched)->buddy())
            static_cast<QRadioButton *>(radio)->click();
    return QWidget::eventFilter(watched, event);
}

void WQuestion::Clear()
{
    QAbstractButton *checked = group->checkedButton();
    if (!checked)
        return;
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}

int WQuestion::Choice() const { return group->checkedId(); }

bool WQuestion::Answerable() const { return !group->buttons().isEmpty(); }
