/*
 * Wraps Q_INIT_RESOURCE in a function at global scope, since the macro cannot be used inside a
 * namespace.
 */
#include "base/resources.h"

#include <QtGlobal>

static void initKaverlonResources() { Q_INIT_RESOURCE(kaverlon); }

void InitResources() { initKaverlonResources(); }
