// The benchmark mode of the driver (tool/bench): times MavoHosts.exe against the platform's
// own notepad.exe and a bare edit box, and prints a Markdown table.
//
//   e2e_tests.exe --bench [--runs N] [--smoke] [--keep DIR]
//
// --smoke measures only the stock sample, once: it keeps the benchmark working in CI and says
// nothing about speed.
#pragma once

namespace mavo::e2e {

int RunBench(int argc, char** argv);

}  // namespace mavo::e2e
