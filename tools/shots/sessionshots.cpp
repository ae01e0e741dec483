/*
 * Draws three landscapes into the course folder and takes the window through the states that use
 * them: the course cover, a text page and an audio item. An item gated by an exam and two update
 * notices follow. The items and the exam are locals, so the window has to let go of them before
 * the function returns, which is why playing is stopped and pendingItem is cleared.
 */
#include "sessionshots.h"
#include "settle.h"

#include "app/win.h"
#include "engine/decoder.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "player/mimage.h"
#include "player/mtext.h"
#include "player/wmain.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>

// A landscape: a sky in two colours, a sun and two hills.
static void Landscape(const QString &path, QSize size, QColor sky, QColor ground)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky);
    gradient.setColorAt(1, sky.lighter(170));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 214, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size.width() * 0.72, size.height() * 0.3), size.height() * 0.12,
                        size.height() * 0.12);
    painter.setBrush(ground.darker(130));
    // Each hill is an ellipse reaching below the image, so just its top shows: at 960 x 540 this
    // one spans y from 324 to 864.
    painter.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.6, size.width() * 0.9, size.height()));
    painter.setBrush(ground);
    painter.drawEllipse(QRectF(size.width() * 0.3, size.height() * 0.65, size.width(), size.height()));
    // Painting is ended before the image is saved, so the painter no longer holds it.
    painter.end();
    image.save(path);
}

void SessionShots(Win &win, const QString &folder,
                  const std::function<void(const QString &, QWidget *)> &save)
{
    QDir(folder).mkpath("data");
    const QDir data(folder + "/data");
    Landscape(data.filePath("cover.png"), {960, 540}, QColor(40, 90, 160), QColor(60, 130, 70));
    Landscape(data.filePath("hills.png"), {1600, 600}, QColor(150, 70, 120), QColor(90, 120, 60));
    Landscape(data.filePath("valley.png"), {420, 280}, QColor(30, 120, 140), QColor(130, 110, 60));
    // The cover is given as a bare file name, with the folder set beside it; the page below uses
    // full paths instead.
    win.main->image->folder = data;
    win.main->cover = "cover.png";

    win.Stop(false, false);
    Settle();
    save("course-picture", &win);

    QString page = "<p>Every lesson of this course comes with a short reading. Read it before the "
                   "video, then try the exercise at the end.</p><br>\n<img src='" +
                   data.filePath("hills.png") + "'><br><img src='" + data.filePath("valley.png") +
                   "'><p>The two pictures above show the same place in spring and in autumn. "
                   "<a href='https://example.org/more'>Read more</a></p>";
    // Whatever the last state left on screen is hidden first, and the picture folder is set before
    // the page that shows pictures from it.
    win.main->HideAll();
    win.main->Pictures(data);
    win.main->ShowText("Reading: Two Seasons", page);
    win.main->Controls(true);
    Settle();
    save("text-page-two-pictures", &win);

    WMedia voice(4, QJsonObject{{"_id", "5f3a9c0e7b21d4486a1c0f94"}, {"type", "aud"},
                                {"name", "Interview: the valley"}, {"time", 754000}, {"img", "valley.png"}},
                 nullptr, nullptr, QDir(folder));
    win.main->HideAll();
    win.main->Loading(0, "");
    // No file is opened: the start is reported by hand with a picture size of 0 x 0, as sound has
    // none, and the decoder's signals are then emitted in the order Shots::Playing uses.
    win.Started(voice.Value(), 0, 0);
    emit win.decoder->Playing(Decoder::ITEM_BEGINS);
    emit win.decoder->Playing(123);
    Settle();
    save("audio-blurred-picture", &win);
    win.Stop(false, false);

    WExam exam(5, QJsonObject{{"_id", "5f3a9c0e7b21d4486a1c0f95"}, {"name", "Quiz one"}}, nullptr, nullptr, QDir());
    // `exam` is passed as the item's prerequisite, so Start() below leads to the gate. Being
    // declared first, it also outlives `gated`.
    WMedia gated(6, QJsonObject{{"_id", "5f3a9c0e7b21d4486a1c0f96"}, {"type", "vid"}, {"name", "Lesson two"}},
                 nullptr, &exam, QDir(folder));
    win.Start(&gated);
    Settle();
    save("gate-go-to-exam", &win);
    // The gate's exam is a row of this function's own, gone when it returns: the window must not
    // offer it any longer.
    win.pendingItem = nullptr;

    win.Stop(false, false);
    // The answer text alone decides which of the two notices appears.
    for (const auto &[name, answer] : {std::pair{"update-available", "30-32"}, {"update-required", "32-33"}}) {
        win.UpdateNotice(answer);
        Settle();
        save(name, &win);
    }
    win.SideTog();
}
