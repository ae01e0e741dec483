#pragma once

#include "captions/cue.h"

// The text of a cue as a caption file writes it, and back. Only <i>, <b>, <u> and <v Speaker>
// mean something: i, b and u style what they hold, v names the speaker. The tags that only
// colour, mark a language, time karaoke or set ruby (c, lang, ruby, rt, <00:01.000>) are
// dropped with their text kept; anything else that looks like a tag (<script>, <font>, <a href>)
// stays in the text as written, so a cue never carries markup that some other program would
// act on. Entities &amp; &lt; &gt; &nbsp; &lrm; &rlm; and numeric ones are read.
class CueText
{
public:
    // Fills the cue's text, runs and speaker from `payload` (lines apart by '\n'), cut to
    // kMostCharacters of text.
    static void Read(const QString &payload, Cue &cue);
    // The cue as a WebVTT payload that Read gives back unchanged.
    static QString Markup(const Cue &cue);

    // Longest text a cue keeps; a longer one is cut and ends with "…".
    static const int kMostCharacters = 1000;
};
