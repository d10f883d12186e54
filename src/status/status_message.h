// Status messages in pane 0 of 状态条1: a space, the local time, a space and the message.
#pragma once

namespace mavo {

// The message stays the caller's.
void ShowStatusMessage(const char* message);

// The JScript source that defines count_date_time, which gives the local time as HH:MM:SS.
extern const char kTimeScript[];

}  // namespace mavo
