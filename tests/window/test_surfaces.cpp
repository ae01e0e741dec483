/*
 * Paints hand-made frames on the OpenGL and the plain widget video surfaces and reads pixels back
 * from them. For OpenGL the expected colour is worked out on the CPU with the shader's own formula
 * and compared within a small tolerance; the plain surface gets packed BGRA and must match
 * exactly. The remaining checks cover a viewport of zero height and which calls keep or drop the
 * last frame. One AppBoot lives from before the first test until after the last.
 */
#include "appboot.h"

#include "player/mvideoc.h"
#include "player/mvideog.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

// Exposes the surface's viewport handling to the test.
class ProbeG : public MVideoG
{
public:
    using MVideoG::resizeGL;
};

// A YUV 4:2:0 frame whose top half has luma `top` and bottom half luma `bottom`, with the
// same chroma everywhere.
static AVFrame *YuvFrame(int width, int height, int top, int bottom, int u, int v)
{
    // Format and size have to be set before av_frame_get_buffer, which works out the planes from
    // them. Its alignment argument 0 lets FFmpeg choose, so a line may be longer than the picture
    // is wide and rows must be addressed through linesize.
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    for (int y = 0; y < height; ++y)
        memset(frame->data[0] + y * frame->linesize[0], y < height / 2 ? top : bottom, width);
    // The chroma planes are half as wide and half as high: a 50x30 frame has 25x15 samples in
    // each.
    for (int y = 0; y < height / 2; ++y) {
        memset(frame->data[1] + y * frame->linesize[1], u, width / 2);
        memset(frame->data[2] + y * frame->linesize[2], v, width / 2);
    }
    return frame;
}

// The colour that the shader's matrix gives for 8-bit Y, U and V.
static QColor Converted(int Y, int U, int V)
{
    // For Y 200, U 100, V 180: y is 0.714, u is -0.108 and v is 0.206. Red comes to 1.19 and is
    // clamped to 255, green to 0.736 or 188, blue to 0.641 or 164. A change to the shader's
    // constants must be repeated here.
    const double y = Y / 255.0 - 0.07, u = U / 255.0 - 0.5, v = V / 255.0 - 0.5;
    auto channel = [](double c) { return int(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return QColor(channel(1.2 * y + 1.6 * v), channel(1.2 * y - 0.40 * u - 0.80 * v),
                  channel(1.2 * y + 2.00 * u));
}

static bool Near(const QColor &a, const QColor &b)
{
    // The graphics driver may round differently from the double arithmetic above, so each channel
    // may be off by up to 3.
    const int tolerance = 3;
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

static QString Describe(const QColor &a, const QColor &b)
{
    return QString("got %1,%2,%3 want %4,%5,%6")
        .arg(a.red()).arg(a.green()).arg(a.blue())
        .arg(b.red()).arg(b.green()).arg(b.blue());
}

class TestSurfaces : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    void openGlDrawsMatrixColours_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("top");    // luma of the upper half
        QTest::addColumn<int>("bottom"); // luma of the lower half
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        // Two lumas tell the first row from the last; the odd-width frame has padded lines.
        QTest::newRow("64x64, two halves") << QSize(64, 64) << 200 << 60 << 100 << 180;
        QTest::newRow("50x30, padded lines") << QSize(50, 30) << 120 << 120 << 60 << 200;
    }

    void openGlDrawsMatrixColours()
    {
        QFETCH(QSize, size);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, u);
        QFETCH(int, v);
        ProbeG surface;
        surface.Size(QPoint(0, 0), size);
        surface.Show(size.width(), size.height());
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        surface.Paint(YuvFrame(size.width(), size.height(), top, bottom, u, v));
        const QImage image = surface.grabFramebuffer();
        QCOMPARE(image.size(), size);
        // For 64x64 these are (32, 8) in the upper half and (62, 62) in the lower, so a picture
        // drawn upside down swaps the two lumas and fails.
        const QPoint points[] = {{size.width() / 2, size.height() / 8},
                                 {size.width() - 2, size.height() - 2}};
        const int lumas[] = {top, bottom};
        for (int i = 0; i < 2; ++i) {
            const QColor got = image.pixelColor(points[i]);
            const QColor want = Converted(lumas[i], u, v);
            QVERIFY2(Near(got, want), qPrintable(Describe(got, want)));
        }
    }

    void openGlZeroHeightViewport()
    {
        ProbeG surface;
        surface.Size(QPoint(0, 0), QSize(64, 64));
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        surface.makeCurrent();
        // Called by hand, resizeGL needs the context made current first. The viewport reads back
        // as x, y, width, height, and a height of 0 must have become 1.
        surface.resizeGL(64, 0);
        GLint viewport[4] = {};
        QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
        surface.doneCurrent();
        QCOMPARE(viewport[3], 1);
        QCOMPARE(viewport[2], 64);
        // The same zero height, now through the widget's own resizing, with time for its events
        // before it grows back.
        surface.Size(QPoint(0, 0), QSize(64, 0));
        QTest::qWait(50);
        surface.Size(QPoint(0, 0), QSize(64, 64));
        QVERIFY(!surface.grabFramebuffer().isNull());
    }

    void showClearsOldFrameAndZeroKeepsIt()
    {
        MVideoC surface;
        surface.Size(QPoint(0, 0), QSize(32, 32));
        surface.Show(32, 32);
        AVFrame *frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_BGRA;
        frame->width = frame->height = 32;
        av_frame_get_buffer(frame, 0);
        // On a little-endian machine 0xFF20A040 lies in memory as 40 A0 20 FF, which is blue,
        // green, red, alpha.
        for (int y = 0; y < 32; ++y)
            std::fill_n(reinterpret_cast<quint32 *>(frame->data[0] + y * frame->linesize[0]), 32,
                        0xFF20A040u);
        surface.Paint(frame);
        QCOMPARE(surface.grab().toImage().pixelColor(16, 16), QColor(0x20, 0xA0, 0x40));
        // A size of zero hides the surface but leaves it holding the same frame pointer; the next
        // real size drops that frame, so black is shown instead of the old picture.
        surface.Show(0, 0);
        QVERIFY(surface.isHidden());
        QCOMPARE(surface.frame, frame);
        surface.Show(32, 32);
        QVERIFY(surface.frame == nullptr);
        QCOMPARE(surface.grab().toImage().pixelColor(16, 16), QColor(Qt::black));
    }
};

QTEST_MAIN(TestSurfaces)
#include "test_surfaces.moc"
