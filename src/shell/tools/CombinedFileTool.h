// The combined file tool: folders packed into combined files (.cf) and back, archives
// verified, files and folders compared.
#pragma once

void CombinedFileTool();
