// The fixture's only source: the call now carries its fighter's prefix.
#pragma once

void ravoShotStart();
