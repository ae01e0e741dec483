/*
 * Keeps the captions over the picture, the captions button, the menu and the transcript pane in
 * step with one CaptionSession and its CaptionSettings. The constructor connects the signals of
 * both to the Show methods, which redraw from the present state, and to Unavailable. User actions
 * go the other way: Toggle, Step and the menu's entries act on the session or the settings.
 */
#include "app/captioning.h"

#include "library/stranscript.h"
#include "player/mcaptions.h"
#include "player/mindicator.h"
#include "player/wmain.h"
#include "playback/playback.h"

#include <QActionGroup>
#include <QLocale>
#include <QMenu>

namespace {
// How long the word that a track cannot be had stays over the picture.
constexpr int kNoticeMs = 5000;
}

// session takes the address of settings, so settings has to stay declared before it: it is then
// built first and destroyed last.
Captioning::Captioning(Playback *playback, Decoder *decoder, WMain *main, STranscript *transcript,
                       const QString &interfaceTag, QObject *parent)
    : QObject(parent), session(playback, decoder, &settings, interfaceTag), playback(playback), main(main),
      transcript(transcript)
{
    connect(&session, &CaptionSession::CuesChanged, this, &Captioning::ShowCues);
    connect(&session, &CaptionSession::TrackChanged, this, &Captioning::ShowTrack);
    connect(&session, &CaptionSession::Unavailable, this, &Captioning::Unavailable);
    connect(&settings, &CaptionSettings::Changed, this, [this] {
        this->main->captions->SetTextSize(settings.TextSize());
        ShowCues();
        ShowButton();
    });
    connect(main, &WMain::CaptionsClicked, this, &Captioning::Toggle);
    connect(main, &WMain::CaptionsMenu, this, &Captioning::Menu);
    connect(transcript, &STranscript::CueChosen, &session, &CaptionSession::SeekTo);
    // The signals report later changes; the state at the start is drawn here.
    main->captions->SetTextSize(settings.TextSize());
    ShowTrack();
}

QString Captioning::LanguageName(const QString &tag)
{
    // Qt turns a tag it does not know into the C locale, so such a tag is shown as it stands.
    const QString name = QLocale(tag).nativeLanguageName();
    return name.isEmpty() || QLocale(tag).language() == QLocale::C ? tag : name;
}

void Captioning::Toggle()
{
    session.Toggle();
    main->indicator->Show(MIndicator::Kind::Captions, settings.Shown() ? tr("Captions On") : tr("Captions Off"));
}

void Captioning::Step(int direction)
{
    session.Step(direction);
}

QString Captioning::ShowingText() const
{
    QStringList texts;
    for (int cue : session.Showing())
        texts << session.Track().At(cue).text;
    // Cues "a\nb" and "c" come out as "a b c".
    return texts.join(QChar(' ')).replace(QChar('\n'), QChar(' '));
}

void Captioning::ShowCues()
{
    QVector<Cue> cues;
    if (settings.Shown())
        for (int cue : session.Showing())
            cues << session.Track().At(cue);
    main->captions->Show(cues);
    // The transcript follows the current cue even while the captions are off and the picture gets
    // an empty list.
    transcript->SetCurrent(session.Current());
}

void Captioning::ShowTrack()
{
    // The cases narrow down step by step: no item, an item without languages, languages but no
    // cues yet. Once there are cues the note stays empty.
    QString note;
    if (!playback->HasItem())
        note = tr("The transcript of the lesson that plays shows here.");
    else if (session.Languages().isEmpty())
        note = tr("This lesson has no transcript.");
    else if (session.Track().IsEmpty())
        note = tr("Fetching the transcript…");
    transcript->SetTrack(session.Track(), note);
    ShowButton();
    ShowCues();
}

void Captioning::ShowButton()
{
    main->CaptionsButton(!session.Languages().isEmpty(), settings.Shown());
}

void Captioning::Unavailable(const QString &tag)
{
    const QString text = tr("The captions in %1 could not be fetched: this lesson plays without them.").arg(LanguageName(tag));
    // An empty track with this text takes the place of the note that the transcript is being
    // fetched.
    transcript->SetTrack(CaptionTrack(), text);
    if (settings.Shown())
        main->indicator->Show(MIndicator::Kind::Captions, text, 0, kNoticeMs);
}

void Captioning::Menu(const QPoint &globalPos)
{
    QMenu menu(main);
    menu.setLayoutDirection(main->layoutDirection());
    QAction *shown = menu.addAction(tr("Show Captions"));
    shown->setCheckable(true);
    shown->setChecked(settings.Shown());
    connect(shown, &QAction::triggered, this, &Captioning::Toggle);
    menu.addSection(tr("Language"));
    auto *languages = new QActionGroup(&menu);
    for (const QString &tag : session.Languages()) {
        QAction *action = menu.addAction(LanguageName(tag));
        action->setCheckable(true);
        action->setChecked(tag == session.Language());
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, tag] { session.Choose(tag); });
    }
    menu.addSection(tr("Size"));
    auto *sizes = new QActionGroup(&menu);
    // Indexed by the size value, so the names must keep the order of the CaptionSettings sizes,
    // counted from 0.
    const QString names[] = { tr("Small"), tr("Medium"), tr("Large") };
    for (int size = CaptionSettings::Small; size <= CaptionSettings::Large; ++size) {
        QAction *action = menu.addAction(names[size]);
        action->setCheckable(true);
        action->setChecked(settings.TextSize() == size);
        sizes->addAction(action);
        connect(action, &QAction::triggered, this, [this, size] { settings.SetTextSize(size); });
    }
    menu.exec(globalPos);
}
