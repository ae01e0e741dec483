#include "app/win.h"

#include "base/configs.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "widgets/bbutton.h"
#include "player/merror.h"
#include "player/wfoot.h"
#include "player/wgain.h"
#include "player/whead.h"
#include "player/wmain.h"
#include "player/wrate.h"
#include "widgets/wslider.h"

#include <QPushButton>

extern "C" {
#include <libavutil/frame.h>
}

void Win::Connect()
{
    connect(decoder, &Decoder::Paint, main, &WMain::Paint);
    connect(decoder, &Decoder::Loading, main, &WMain::Loading);
    connect(decoder, &Decoder::Error, this, &Win::Error);
    connect(decoder, &Decoder::Started, this, &Win::Started);
    connect(decoder, &Decoder::Downloading, this, &Win::Downloading);
    connect(decoder, &Decoder::Playing, this, &Win::Playing);
    ConnectHead();
    ConnectFoot();
    ConnectError();
}

void Win::ConnectHead()
{
    WHead *head = main->head;
    connect(head->pin, &QPushButton::clicked, this, [this] {
        onTop = !onTop;
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        show();
        main->head->Pin(onTop);
    });
    connect(head->min, &QPushButton::clicked, this, [this] {
        setWindowFlag(Qt::FramelessWindowHint, false);
        show();
        showMinimized();
        setWindowFlag(Qt::FramelessWindowHint, true);
        show();
    });
    connect(head->max, &QPushButton::clicked, this, &Win::showMaximized);
    connect(head->norm, &QPushButton::clicked, this, &Win::showNormal);
    connect(head->full, &QPushButton::clicked, this, &Win::showFullScreen);
    connect(head->close, &QPushButton::clicked, this, &Win::close);
}

void Win::ConnectFoot()
{
    WFoot *foot = main->foot;
    connect(foot->playButton, &QPushButton::clicked, this, &Win::Toggle);
    connect(foot->seek, &QSlider::valueChanged, this, &Win::Jump);
    connect(foot->gain->slider, &QSlider::valueChanged, this, &Win::Gain);
    foot->gain->slider->setValue(CONFS->pgain);
    // The engine starts at full volume: it takes the slider's volume even when the stored one
    // equals the slider's initial value and no change is signalled.
    Gain(foot->gain->slider->value());
    connect(foot->rate->slider, &QSlider::valueChanged, this, &Win::Rate);
    foot->rate->slider->setValue(CONFS->prate);
    connect(foot->sideButton, &QPushButton::clicked, this, &Win::SideTog);
    connect(main->side, &QPushButton::clicked, this, &Win::SideTog);
}

void Win::ConnectError()
{
    MError *error = main->error;
    connect(error->retry, &QPushButton::clicked, this, [this] {
        if (media)
            Start(media);
    });
    connect(error->redownload, &QPushButton::clicked, this, [this] {
        if (!media)
            return;
        Remove(media);
        Start(media);
    });
    connect(error->exam, &QPushButton::clicked, this, [this] {
        if (pendingItem)
            Start(pendingItem);
    });
    connect(error->courseRetry, &QPushButton::clicked, this, [this] {
        courseOpen = false;
        Course(lid, cid);
    });
    connect(error->support, &QPushButton::clicked, this, &Win::Support);
}
