// The fixture's only source, in a folder without a document.
#pragma once
