// The pose mode of the driver (tool/screenshots): brings MavoHosts.exe into the states that the
// README shows and holds each until the caller has taken its picture.
//
//   e2e_tests.exe --pose DIR
//
// For each state it writes DIR\STATE.ready (main, tutorial) and waits for DIR\STATE.taken.
#pragma once

namespace mavo::e2e {

int RunPose(int argc, char** argv);

}  // namespace mavo::e2e
