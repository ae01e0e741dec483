#pragma once

#include <string>

// One outbound record as the player posts it: kind (110 viewing record, 111 exam result),
// format 2, the 16-byte install token that names the learner, the course's lid and cid, and
// the payload, which opens with the 12-byte id of the item or exam it is about.
struct Envelope
{
    static constexpr size_t kTokenBytes = 16;
    static constexpr size_t kPayloadOffset = 2 + kTokenBytes + 2 * 12;
    // Viewing records: one 4-byte interval each; exam results: one 13-byte answer each.
    static constexpr size_t kIntervalBytes = 4;
    static constexpr size_t kAnswerBytes = 13;

    int kind = 0;
    std::string learner;  // the token, lower-case hex
    std::string lid;      // lower-case hex
    std::string cid;
    std::string item;
    std::string digest;   // SHA-256 of the whole body, hex: the same record posted again has it too
    std::string body;

    // Reads a record; false, with the reason, when the body is not one whole record of a known
    // kind and format.
    static bool parse(const std::string &body, Envelope &out, std::string &why);
};
