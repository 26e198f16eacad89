// The object's save record.
#include "game/objects/XObj.h"

void XObj::save(RVX::OutputStream&) {}

bool XObj::load(RVX::InputStream&, int) { return false; }
