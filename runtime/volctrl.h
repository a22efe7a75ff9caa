// Volume control entry kept for the callers that name it; the effects play at full
// level (the settings' volumes are only copied into the settings block).
#pragma once

void VOLSet();
