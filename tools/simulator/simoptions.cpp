/*
 * Reads the command line into a SimOptions, whose member initialisers supply the defaults. One
 * loop takes the arguments as option and value pairs, with small parsers checking numbers, host
 * lists and scenarios. Rules that involve several options, and the default host list, are applied
 * after the loop, so the order of options on the command line does not matter to them. The caller
 * learns from the outcome whether to run, show the help text or report the message; on Invalid the
 * object may be partly filled.
 */
#include "simoptions.h"

#include <sstream>

namespace {
// Host numbers served when --hosts is not given: both hosts of every content-delivery number.
constexpr int kDefaultHosts = 20;
// Highest host number a pattern may carry (the last octet of an address).
constexpr int kMaxHost = 255;

// The defaults quoted in this text are not derived from the code: a changed initialiser in
// simoptions.h, or a changed kDefaultHosts, has to be repeated here.
const char kHelp[] =
    R"(Usage: kaverlon-simulator [options]

Serves on loopback the course service and the content-delivery hosts that the player talks to,
from course folders on disk, and prints one line per request so tests can check what was asked.

The first output line names the addresses it listens on:
  listening api=http://ADDRESS:PORT cdn=PATTERN:PORT hosts=LIST [tls=PATTERN:PORT cert=FILE]
Then, for every request:
  request host=H scheme=S method=M path=P query=Q [body=HEX]   (H is a host number or "api";
                                                                POST bodies are shown in hex)
and, when a content-delivery host has finished an answer:
  done host=H status=S from=BYTE sent=BYTES complete=0|1

Course folders:
  --course DIR         Serve this course folder (repeatable). It holds the media files (hex id +
                       ".qiro", or "L.qiro"), a "data" folder of pictures and a "files"
                       folder of downloads; kaverlon-course builds such folders. An optional
                       DIR/course.json describes the course for the course service:
                       {"lid": HEX, "cid": HEX, "sync": N, "info": {...}, "data": [...],
                        "user": {...}}; the user object's "access" (32 hex digits), when present,
                       must match the access segment of media paths. A folder without
                       course.json serves its media files for any course path.

Course service (GET /img/NAME, GET /files/NAME, GET /player/, POST / with kinds 11, 0x32, 110, 111):
  --api-address ADDR   Address of the course service (default 127.0.0.1).
  --api-port PORT      Its port (default 47801; 0 = a free port chosen now).
  --version TEXT       Body of the version check answer (default "31-31").
  --exam-wait S        "x-wait" header of the online exam check, in seconds (default 0).
  --exam-check LIST    Answers to successive online exam checks, the last one repeating:
                       seconds for "x-wait" or "fail" (status 503), e.g. fail,90,0.
                       A refresh whose sync is older than the course's gets "crs" and "sync";
                       "user" is sent whenever the course has one. Records are answered 200
                       and printed as: record kind=K item=HEX body=HEX
  --record FATE:ITEM   Refuse (FATE "refuse": status 500) or drop (FATE "drop": the connection
                       closes mid-answer) every record whose item id is ITEM (24 hex digits,
                       lower case). Repeatable.

Content-delivery hosts (GET /LID/ACCESS/CID/FILE?bytes=N: status 200 with the file from byte N):
  --cdn-pattern PAT    Address of host number N, %1 = N (default 127.0.0.%1).
  --cdn-port PORT      Port shared by every host (default 47810; 0 = a free port chosen now).
  --hosts LIST         Host numbers to serve, e.g. 0-19 or 2,3,6,7 (default 0-19).
  --tls-port PORT      Serve the same hosts over TLS too, on this port (0 = a free port).
  --cert FILE          TLS certificate (PEM); with --key. Without them a throwaway self-signed
  --key FILE           certificate is made for 127.0.0.1, localhost, every host address and
                       every --tls-name, and written to --cert-out (default: a file in /tmp).
  --cert-out FILE      Where to write the throwaway certificate.
  --tls-name NAME      Extra DNS name for the throwaway certificate (repeatable).
  --dl-port PORT       Serve the same hosts over plain HTTP and TLS on this one port (0 = a free
                       port), as the scheduled downloads need: their scheme alternates on one
                       host name. Implies --tls-port 0 unless that is given. The first line
                       then also says dl=PORT.

Scenarios:
  --scenario WHO:SPEC  How host WHO answers: a host number, "*" (every content-delivery host) or
                       "api" (the course service). SPEC is a comma-separated list of:
                         status=CODE  answer CODE with an empty body (302, 404, 500, 583, ...),
                                      or with zeros without end when endless=1 is given too
                         times=K      apply the scenario to the first K requests only, then
                                      answer normally ("status=500,times=1" = 500 once);
                                      with "*" the hosts count their requests together
                         drop=N       close the connection after N bytes of the body
                         stall=N      stop sending after N bytes and hold the connection open
                         rate=R       send the body at R bytes per second
                         endless=1    go on after the file with zeros, without end (chunked,
                                      unless a length is given)
                         length=N     announce N body bytes whatever is sent
                         whole=1      answer from byte 0 whatever "bytes" asked for
                         cut=N        serve the file without its last N bytes, as a complete
                                      answer
                       Example: --scenario 2:rate=2000000 --scenario 3:status=302

  --help               Show this text.

The simulator runs until it receives SIGINT or SIGTERM, or its parent process ends.
)";

bool toInt(const std::string &text, int &out)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot overflow. Signs
    // and blanks are refused too, hence a parsed number is never negative.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return true;
}

// Appends the numbers of a list such as "0-2,7", which gives 0, 1, 2, 7. Nothing is cleared first,
// so a second --hosts adds to the first, and repeated numbers are kept. On failure the numbers of
// earlier items stay in the list.
bool parseHosts(const std::string &text, std::vector<int> &hosts)
{
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto dash = item.find('-');
        int first = 0;
        int last = 0;
        // Splitting at the first dash leaves malformed ranges to toInt: "-5" has an empty first
        // half, and "1-2-3" has "2-3" as its second, and both are refused.
        if (dash == std::string::npos ? !toInt(item, first) : !toInt(item.substr(0, dash), first)
                || !toInt(item.substr(dash + 1), last))
            return false;
        if (dash == std::string::npos)
            last = first;
        // Checking only the upper end is enough, as first is no greater than last and toInt yields
        // nothing below zero.
        if (first > last || last > kMaxHost)
            return false;
        for (int n = first; n <= last; ++n)
            hosts.push_back(n);
    }
    // An empty value for the first --hosts is an error here; otherwise it would look like an
    // option not given and bring in the default hosts.
    return !hosts.empty();
}

bool parseScenario(const std::string &text, SimOptions &out, std::string &message)
{
    const auto colon = text.find(':');
    int number = 0;
    const std::string who = text.substr(0, colon);
    // The number is parsed only to check its form. The scenario is stored under the text as typed,
    // and neither the range nor the presence of that host is checked here.
    if (colon == std::string::npos || (who != "api" && who != "*" && !toInt(who, number))) {
        message = "--scenario takes WHO:SPEC, WHO being a host number, * or api";
        return false;
    }
    Scenario s;
    // Scenario::parse has already put its own reason into the message when it fails.
    if (!Scenario::parse(text.substr(colon + 1), s, message))
        return false;
    // Entries are appended in command-line order, and several for the same host are all kept.
    out.scenarios.emplace_back(who, s);
    return true;
}

bool validPort(int port)
{
    // Zero is valid and asks for a free port. The -1 that marks the TLS and download ports as not
    // wanted cannot be typed, because toInt refuses the sign.
    return port >= 0 && port <= 65535;
}
}

const char *SimOptions::help()
{
    return kHelp;
}

std::string SimOptions::hostAddress(int n) const
{
    std::string address = cdnPattern;
    const auto mark = address.find("%1");
    if (mark != std::string::npos)
        address.replace(mark, 2, std::to_string(n));
    return address;
}

SimOptions::Outcome SimOptions::parse(int argc, char **argv, SimOptions &out, std::string &message)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help is tested before the check for a value because it takes none. It ends the parsing
        // at once, so mistakes later on the line go unreported, while an earlier one has already
        // returned Invalid.
        if (arg == "--help" || arg == "-h")
            return Help;
        // Every option from here on needs a value, so a last argument standing alone is wrong
        // whether or not its name is known.
        if (i + 1 >= argc) {
            message = "unknown option or missing value: " + arg;
            return Invalid;
        }
        // The next argument is consumed whatever it looks like: in "--cert --key" the text "--key"
        // becomes the certificate's file name.
        const std::string value = argv[++i];
        // Stays true for options that take free text. Branches that check their value clear it,
        // and the shared test below the chain builds the message. The value may already have been
        // stored by then, so a refused port can remain in the object.
        bool ok = true;
        if (arg == "--course")
            out.courses.push_back(value);
        else if (arg == "--api-address")
            out.apiAddress = value;
        else if (arg == "--api-port")
            ok = toInt(value, out.apiPort) && validPort(out.apiPort);
        else if (arg == "--version")
            out.versionAnswer = value;
        else if (arg == "--record")
            ok = out.records.parse(value);
        else if (arg == "--exam-wait")
            ok = toInt(value, out.examWait);
        else if (arg == "--exam-check")
            out.examChecks = value;
        else if (arg == "--cdn-pattern")
            ok = (out.cdnPattern = value).find("%1") != std::string::npos;
        else if (arg == "--cdn-port")
            ok = toInt(value, out.cdnPort) && validPort(out.cdnPort);
        else if (arg == "--hosts")
            ok = parseHosts(value, out.hosts);
        else if (arg == "--tls-port")
            ok = toInt(value, out.tlsPort) && validPort(out.tlsPort);
        else if (arg == "--dl-port")
            ok = toInt(value, out.dlPort) && validPort(out.dlPort);
        else if (arg == "--cert")
            out.cert = value;
        else if (arg == "--key")
            out.key = value;
        else if (arg == "--cert-out")
            out.certOut = value;
        else if (arg == "--tls-name")
            out.tlsNames.push_back(value);
        else if (arg == "--scenario") {
            // Returns directly, since the shared message for bad values would replace the more
            // precise one set by parseScenario.
            if (!parseScenario(value, out, message))
                return Invalid;
        } else {
            message = "unknown option: " + arg;
            return Invalid;
        }
        if (!ok) {
            message = "bad value for " + arg + ": " + value;
            return Invalid;
        }
    }
    // The two differ in emptiness exactly when one was given without the other. The test waits
    // until the loop is over because they may come in either order.
    if (out.cert.empty() != out.key.empty()) {
        message = "--cert and --key go together";
        return Invalid;
    }
    // A download port needs TLS hosts as well, so an unset TLS port becomes 0, a free one. With
    // --tls-port 5000 given, before or after --dl-port, the 5000 stays.
    if (out.dlPort >= 0 && out.tlsPort < 0)
        out.tlsPort = 0;
    // Filled in only now because parseHosts appends: defaults set beforehand would be served in
    // addition to the hosts asked for.
    if (out.hosts.empty()) {
        for (int n = 0; n < kDefaultHosts; ++n)
            out.hosts.push_back(n);
    }
    return Run;
}
