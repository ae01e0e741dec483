#pragma once

#include <QString>

// kaverlon-bench --preview FILE: hovers over the seek bar of FILE for ten seconds, the pointer
// reaching a new second every 16 ms (a frame of a 60 Hz display) across the whole item, and
// prints the pictures made and the CPU the thumbnailer's thread used as preview_pictures,
// preview_cpu_ms and preview_core_percent on one line. Returns the process exit code.
int RunPreview(const QString &file);
