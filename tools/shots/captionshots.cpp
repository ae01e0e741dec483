/*
 * Poses the window with made-up captions and hands each pose to `save`. Two short WebVTT texts are
 * read into tracks, one in the interface's language and one in the other, and their cues go
 * straight into the caption overlay, the transcript pane and the course view's search results, so
 * no pose waits for a subtitle file. Each pose is settled before it is saved. The rendering
 * surface is switched for one picture and then put back, and the search fields and captions are
 * emptied once their pictures are taken.
 */
#include "captionshots.h"
#include "settle.h"

#include "app/win.h"
#include "base/configs.h"
#include "captions/captionreader.h"
#include "library/scourse.h"
#include "library/stranscript.h"
#include "library/wsaid.h"
#include "library/wside.h"
#include "player/mcaptions.h"
#include "player/wmain.h"

#include <QLineEdit>

namespace {
// Cues are used by index below, counted from 0. Cues 0, 3, 4 and 6 hold "chapter" in some form,
// which gives the searches something to find, and cue 2 has italics in it.
const char kEnglish[] = "WEBVTT\n\n"
                        "00:00:00.000 --> 00:00:03.000\n<v Narrator>Chapter one.\n\n"
                        "00:00:03.000 --> 00:00:06.000\n<v Narrator>Colour bars.\n\n"
                        "00:00:06.000 --> 00:00:09.500\n<v Narrator>The clock at the bottom counts the <i>seconds</i>.\n\n"
                        "00:00:09.500 --> 00:00:14.000\n<v Narrator>Hover over the seek bar to see the names of the chapters.\n\n"
                        "00:00:20.000 --> 00:00:23.000\n<v Narrator>Chapter two.\n\n"
                        "00:00:23.000 --> 00:00:28.000\n<v Narrator>A moving test pattern, from a slower host.\n\n"
                        "00:00:40.000 --> 00:00:43.000\n<v Narrator>Chapter three. A game of life.\n";
// With three cues here, 2 is the highest index that suits both texts.
const char kFarsi[] = "WEBVTT\n\n"
                      "00:00:00.000 --> 00:00:02.000\n<v راوی>فصل نخست.\n\n"
                      "00:00:10.000 --> 00:00:13.000\n<v راوی>فصل دوم، و پایان ویدیو.\n\n"
                      "00:00:14.000 --> 00:00:18.000\n<v راوی>سرعت پخش را تغییر دهید و دوباره گوش کنید.\n";
}

void CaptionShots(Win &win, const QString &prefix, const std::function<void()> &picture,
                  const std::function<void(const QString &, QWidget *)> &save)
{
    const bool farsi = !CONFS->ltr;
    const CaptionTrack own = CaptionReader().Read(farsi ? kFarsi : kEnglish);
    const CaptionTrack other = CaptionReader().Read(farsi ? kEnglish : kFarsi);
    MCaptions *captions = win.main->captions;
    win.main->Controls(true);
    captions->SetTextSize(1);
    // Cue 3 is the longest line of the English text. The Farsi text ends at cue 2, so its cue 1 is
    // shown instead.
    captions->Show({ own.At(farsi ? 1 : 3) });
    Settle();
    save(prefix + "captions-painter", &win);

    const bool gpu = CONFS->vgpu;
    CONFS->vgpu = true;
    win.main->Surface();
    win.main->SurfaceWidget()->show();
    picture();
    captions->SetTextSize(2);
    captions->Show({ own.At(2) });
    Settle();
    save(prefix + "captions-gpu-large", &win);
    // The setting goes back before Surface() is called again, so that the surface is picked by the
    // value found at the start and the remaining pictures use it.
    CONFS->vgpu = gpu;
    win.main->Surface();
    win.main->SurfaceWidget()->show();
    picture();

    // A caption in the other writing: it runs in its own direction.
    captions->SetTextSize(1);
    captions->Show({ other.At(1) });
    Settle();
    save(prefix + (farsi ? "captions-english-text" : "captions-farsi-text"), &win);

    // The transcript following the lesson, its current line in view.
    captions->Show({ own.At(2) });
    win.side->HidePanes();
    win.side->transcript->SetTrack(own, QString());
    win.side->transcript->show();
    win.side->transcript->SetCurrent(2);
    Settle();
    save(prefix + "transcript-following", &win);
    win.side->transcript->Field()->setText(farsi ? QString::fromUtf8("فصل") : QStringLiteral("chapter"));
    Settle();
    save(prefix + "transcript-search", &win);
    win.side->transcript->Field()->clear();
    win.side->transcript->hide();

    // The course view's search through every fetched transcript.
    win.side->course->show();
    win.side->course->OpenSearch();
    win.side->course->field->setText(farsi ? QString::fromUtf8("فصل") : QStringLiteral("chapter"));
    QVector<CourseTranscripts::Hit> hits;
    // The hits are dealt to the two titles by cue % 2: cue 3 goes to the second title, cue 4 to
    // the first.
    for (int cue : TranscriptSearch(own).Find(farsi ? QString::fromUtf8("فصل") : QStringLiteral("chapter")))
        hits.append({ cue % 2, own.At(cue).start, own.At(cue).text });
    win.side->course->findChild<WSaid *>()->Show(
        hits, { farsi ? QString::fromUtf8("1. یک ویدیوی کوتاه") : QStringLiteral("2. Colour bars in full HD"),
                farsi ? QString::fromUtf8("2. درس صوتی") : QStringLiteral("4. An audio lesson") },
        2, true);
    Settle();
    save(prefix + "course-search-said", &win);
    win.side->course->findChild<WSaid *>()->Show({}, {}, 0, false);
    win.side->course->CloseSearch();
    captions->Show({});
}
