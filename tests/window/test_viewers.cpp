#include "appboot.h"

#include "player/limage.h"

#include <QPixmap>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

class TestViewers : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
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
        label->setMinimumSize(1, 1);
        QPixmap picture(400, 300);
        picture.fill(Qt::darkCyan);
        label->setPixmap(picture);
        label->imageWidth = 400;
        label->imageHeight = 300;
        column->addWidget(label);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_COMPARE(label->width(), 200);
        QTRY_COMPARE(label->height(), 150);
    }
};

QTEST_MAIN(TestViewers)
#include "test_viewers.moc"
