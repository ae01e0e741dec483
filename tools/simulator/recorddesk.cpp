/*
 * Decides what happens to each record by the item id at the start of its payload. parse fills the
 * refused and dropped sets; answer then cuts the id out of the body as hex and refuses the record,
 * breaks off the connection, or accepts and logs it.
 */
#include "recorddesk.h"

#include "requestlog.h"

#include <httplib.h>

#include <QByteArray>

namespace {
// Envelope bytes before the payload: kind, version, install token (16), lid (12), cid (12).
constexpr size_t kPayloadOffset = 2 + 16 + 12 + 12;
// The payload's leading item id.
constexpr size_t kItemBytes = 12;
// Status of a refused record.
constexpr int kRefusedStatus = 500;

std::string hex(const std::string &bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}
}

bool RecordDesk::parse(const std::string &text)
{
    const auto colon = text.find(':');
    // Without a colon the item is empty and fails the length check, so colon is a real position by
    // the time the verb is cut.
    const std::string item = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (item.size() != 2 * kItemBytes || item.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    const std::string verb = text.substr(0, colon);
    if (verb == "refuse")
        refused.insert(item);
    else if (verb == "drop")
        dropped.insert(item);
    else
        return false;
    return true;
}

RecordDesk::Fate RecordDesk::fate(const std::string &item) const
{
    // An item in both sets is refused.
    if (refused.count(item))
        return Refuse;
    return dropped.count(item) ? Drop : Accept;
}

void RecordDesk::answer(const std::string &body, httplib::Response &res) const
{
    // The id is bytes 42 to 53. The min keeps substr from throwing on a short body, whose shorter
    // item matches no 24-digit entry and is accepted.
    const std::string item = hex(body.substr(std::min(body.size(), kPayloadOffset), kItemBytes));
    switch (fate(item)) {
    case Refuse:
        res.status = kRefusedStatus;
        return;
    case Drop:
        // Headers announce one byte that never comes: the client sees the connection close.
        res.set_content_provider(1, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink &) { return false; });
        return;
    case Accept:
        RequestLog::line("record kind=" + std::to_string(static_cast<unsigned char>(body[0])) + " item=" + item
                         + " body=" + hex(body));
    }
}
