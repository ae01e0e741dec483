#pragma once

// Every error code the player reports: the engine's through Decoder::Error, the session's and
// the course service's through the window. The error overlay (MError) keys its messages on the
// codes below kPlayCodes; from kPlayCodes on a code names the FFmpeg step that failed, its
// number carries FFmpeg's result, and one message covers them all.
enum ErrorCode : int {
    kErrNone = 0,            // no error; also a wait cut short by a stop, never reported
    kErrUpdate = 1,          // a newer version is out
    kErrNet = 3,             // the course service cannot be reached (number: network error)
    kErrAudioOutput = 4,     // the audio output failed (number: QAudio::Error)
    kErrExam = 5,            // the item lies behind an exam not passed yet
    kErrFileOpen = 11,       // the media file cannot be opened (number: QFileDevice::FileError)
    kErrFileRead = 12,       // seeking or reading the media file failed
    kErrFileWrite = 13,      // writing a fetched chunk, or creating a course folder, failed
    kErrFileSpace = 14,      // not enough free space (number: MiB missing, detail: volume)
    kErrFileParse = 15,      // a stored course file cannot be parsed
    kErrNetUpdate = 18,      // refreshing the course failed (number: network error)
    kErrCourseMissing = 404, // the course's row is gone from the library
    kErrUpdateRequired = 550,   // the course service requires a newer version
    kErrNoHost = 580,           // no content-delivery host left to ask
    kErrDlUpdateRequired = 581, // the content-delivery hosts require a newer version
    kErrDlIncomplete = 582,     // the download is incomplete
    kErrDlExpired = 583,        // access to the course has expired
    kErrDlLimited = 584,        // the download limit is reached

    kPlayCodes = 600,        // first FFmpeg step code
    // Opening the file.
    kErrFormatAlloc = 600,
    kErrIoAlloc = 601,
    kErrOpenInput = 602,
    // The video decoder: no decoder, no context, parameters, open (in this order).
    kErrVideoCodec = 610,
    // The video graph: graph, source, sink, scaler, pixel format, links, configuration.
    kErrVideoGraph = 614,
    kErrVideoInCreate = 615,
    kErrVideoInInit = 616,
    kErrVideoOutCreate = 623,
    kErrVideoOutInit = 624,
    kErrScaleCreate = 625,
    kErrScaleInit = 626,
    kErrRgbInit = 627,
    kErrLinkScale = 628,
    kErrLinkRgb = 629,
    kErrLinkVideoOut = 630,
    kErrLinkDirect = 631,
    kErrVideoConfigure = 632,
    // The audio decoder: no decoder, no context, parameters, open (in this order).
    kErrAudioCodec = 640,
    // The audio graph: graph, source, tempo, volume, output format, sink, links, configuration.
    kErrAudioGraph = 644,
    kErrAudioInCreate = 645,
    kErrAudioInInit = 646,
    kErrTempoCreate = 647,
    kErrTempoInit = 648,
    kErrVolumeCreate = 649,
    kErrVolumeInit = 650,
    kErrConvertCreate = 651,
    kErrConvertInit = 652,
    kErrAudioOutCreate = 653,
    kErrAudioOutInit = 654,
    kErrLinkTempo = 655,
    kErrLinkVolume = 656,
    kErrLinkConvert = 657,
    kErrLinkAudioOut = 658,
    kErrAudioConfigure = 659,
    // While playing: the requests for scale width and height, tempo and volume; reading a
    // packet; the video source; an item that ends without one decodable audio (or video) frame,
    // or that ends well before its length after decoder failures.
    kErrScaleWidth = 702,
    kErrScaleHeight = 703,
    kErrTempo = 704,
    kErrVolume = 705,
    kErrReadPacket = 706,
    kErrVideoFilter = 713,
    kErrNoAudioFrame = 714,
    kErrNoVideoFrame = 715,
    kErrRgbCreate = 716,
    kErrEndsEarly = 717,
};

// What the player sends the course service, by the first byte of the body: the requests that
// are answered at once (the refresh's body is built by CourseLibrary::RefreshRequest), and the
// records of the outbound queue, which Win::Upload takes as these negative codes and
// Uploads::Envelope writes as the byte 109 less the code (110, 111).
enum ServiceKind : int {
    kRefreshRequest = 11,     // a course's document and user state
    kExamCheckRequest = 0x32, // whether an online exam may be taken now
    kViewRecord = -1,         // the stretches of an item watched (VView::Report)
    kExamRecord = -2,         // an exam attempt's result (MExam::Record)
};

// What the night downloader reports of a queued file: one of these, or a host's status above 400.
// The download list keys a row's state and the tool tip of its error icon on them. Progress and
// the two kinds of a failed request that is asked again leave the transfer running; every other
// kind ends it.
enum DownloadKind : int {
    kDlEnded = -1,       // the transfer ended without an error, complete or short
    kDlProgress = 0,     // the transfer goes on
    kDlNoSpace = 1,      // not enough disk space for the rest of the file
    kDlOpenFailed = 2,
    kDlWriteFailed = 3,
    kDlRetrying = 4,     // the request failed (code: QNetworkReply::NetworkError); asked again after the pause
    kDlWrongAnswer = 5,  // the host answered wrongly (code: AnswerFault); dropped and asked again after the pause
    kDlRefused400 = 400, // the host answered 400 and the file could not be emptied
    kDlExpired = 498,    // the host says access to the course has expired
    kDlLimited = 499,    // the host says the download limit is reached
};

// How a content-delivery host's answer was wrong. Such an answer is that host's fault: none of it
// is kept, and the request is made again as after a network failure.
enum AnswerFault : int {
    kFaultStart = 1,   // it does not start at the byte that was asked for (Content-Range)
    kFaultLength = 2,  // it announces more than the rest of the file
    kFaultOverrun = 3, // it runs past the file's size
    kFaultShort = 4,   // it announces less than the rest of the file, or ends, complete, before its end
};
