#pragma once

#include <set>
#include <string>

namespace httplib {
struct Response;
}

// The course service's handling of outbound records (viewing records 110, exam results 111):
// accepts them, or refuses or drops those whose item is listed, and prints every accepted one
// as "record kind=K item=HEX body=HEX" so that tests can read what arrived.
// The record's item id sits after the envelope: kind, version, 16-byte token, lid, cid.
class RecordDesk
{
public:
    // What happens to the records of one item (24 hex digits, lower case).
    enum Fate { Accept, Refuse, Drop };
    // Parses "refuse:HEX" or "drop:HEX"; false on anything else.
    bool parse(const std::string &text);
    // Answers one record: 200 and a log line, 500, or a connection closed mid-answer.
    void answer(const std::string &body, httplib::Response &res) const;

private:
    Fate fate(const std::string &item) const;

    std::set<std::string> refused;
    std::set<std::string> dropped;
};
