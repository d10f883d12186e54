// The hosts file of the Wine prefix, which the driver sets before each scenario and checks after.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace mavo::e2e {

// %windir%\system32\drivers\etc\hosts of this prefix: the file the program reads and saves.
std::wstring HostsPath();
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::optional<std::string> ReadBytes(const std::wstring& path);  // nothing when missing
// The file's time of last change, for "not written" checks.
std::optional<FILETIME> LastWrite(const std::wstring& path);

}  // namespace mavo::e2e
