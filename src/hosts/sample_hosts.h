// The operating system's stock sample hosts text: 20 comment lines joined by CR LF.
#pragma once

namespace mavo {

extern const char kSampleHostsText[];

}  // namespace mavo
