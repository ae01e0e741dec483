#pragma once

#include "playback/captionsession.h"
#include "playback/captionsettings.h"

#include <QObject>
#include <QPoint>

class Decoder;
class Playback;
class STranscript;
class WMain;

// The captions' part of the window: the caption session of the playing item shown over the
// picture (while they are on), on the foot bar's button and its menu (the item's languages, the
// interface's first, and the text's size), in the transcript pane, and told once when a track
// cannot be had; `c` and Alt+Left, Alt+Right act through it. Main thread.
class Captioning : public QObject
{
    Q_OBJECT

public:
    Captioning(Playback *playback, Decoder *decoder, WMain *main, STranscript *transcript, const QString &interfaceTag,
               QObject *parent = nullptr);

    CaptionSession *Session() { return &session; }
    // `c` and the foot bar's button: captions on or off, said over the picture.
    void Toggle();
    // Alt+Left, Alt+Right: to the previous (-1) or next (1) caption.
    void Step(int direction);
    // The text of the captions on show (whether or not they are drawn), lines apart by spaces;
    // empty when none shows.
    QString ShowingText() const;
    // The captions menu at a point on the screen: the item's languages and the text's sizes.
    void Menu(const QPoint &globalPos);
    // The name of a language tag in its own language ("fa" -> "فارسی").
    static QString LanguageName(const QString &tag);

private:
    void ShowCues();
    void ShowTrack();
    void ShowButton();
    void Unavailable(const QString &tag);

    CaptionSettings settings;
    CaptionSession session;
    Playback *playback;
    WMain *main;
    STranscript *transcript;
};
