#pragma once

// Registers the compiled-in resources (":/font/", ":/img/", ":/qm/", ":/skin/").
// The core is a static library, so the resource objects are only linked when referenced here.
void InitResources();
