// The built-in block lists and the welcome text.
//
// A block begins with CR LF CR LF and holds "127.0.0.1", one space and a host per line, joined by
// CR LF; only the Google block ends with CR LF. Entries stand exactly as written.
#pragma once

namespace mavo {

extern const char kYoukuBlock[];
extern const char kTudouBlock[];
extern const char kQiyiBlock[];
extern const char kLetvBlock[];
extern const char kSohuBlock[];
extern const char kXunleiBlock[];
extern const char kBaiduAdsBlock[];
extern const char kGoogleAdsBlock[];
// The eight above joined in that order.
extern const char kAllPresetsBlock[];

// What the version check puts into the hosts box when the version is current; the preset buttons
// recognise it byte for byte.
extern const char kWelcomeText[];

}  // namespace mavo
