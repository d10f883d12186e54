// A seam for the tests of WriteFileBytes: lets a test make the write fail after the temporary
// file is complete, to prove that the old file keeps every byte and no temporary file is left.
#pragma once

#include <string>

namespace mavo::files_testing {

// Called with the temporary file's full path once it is written, flushed and closed; false makes
// the write fail at that point. Null (the default, and always so in the program) changes nothing.
using AfterTemporaryWritten = bool (*)(const std::wstring& temporaryPath);
void SetAfterTemporaryWritten(AfterTemporaryWritten hook);

}  // namespace mavo::files_testing
