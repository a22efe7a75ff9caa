// The fixture's only source: it starts the shot under another name.
#pragma once

void shotStart();
