#pragma once

// Keeps the GL driver that the current process has loaded (Mesa's DRI/gallium
// driver) mapped until the process ends. Mesa unloads it when the toolkit
// closes the display at exit, before LeakSanitizer runs; its allocations
// would then be reported from unknown modules, and lsan.supp could not name
// them. Call once after the first context exists. Harmless without a sanitizer.
void keepGlDriverLoaded();
