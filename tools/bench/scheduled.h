#pragma once

#include <QString>

// kaverlon-bench --scheduled DOMAIN FILE: downloads FILE (named by a 24-digit hex id, served by
// a kaverlon-simulator whose download hosts answer at dl<N>.DOMAIN) with the real scheduled
// downloader into an empty folder, and prints dl_ms, dl_mb_s and dl_cpu_ms_per_mb on one line.
// Returns the process exit code.
int RunScheduled(const QString &domain, const QString &file);
