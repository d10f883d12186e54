// The benchmark. Every figure is the median of --runs runs (5 by default), all taken in this one
// run of the driver, side by side:
//
// - start: CreateProcess to the first visible window, MavoHosts.exe (its site answering "1")
//   against notepad.exe starting empty;
// - 读取Host of each file: the click handler's time (SendMessage BM_CLICK returns when the
//   handler has returned) against one bare WM_SETTEXT of the same text into an edit box of the
//   driver's own with 编辑框1's styles, and against notepad.exe opening the file (start until its
//   edit control holds the text);
// - on the largest text: a preset, the manual entry, Ctrl+A (real keys, until the selection
//   covers the text), 保存设置 unchanged and changed, each against the bare WM_SETTEXT;
// - the peak working set after the largest file was read and saved, against notepad.exe holding
//   the same file.
#include "e2e/bench.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "e2e/prefix.h"
#include "e2e/program_under_test.h"
#include "e2e/site_server.h"
#include "e2e/user.h"
#include "hosts/sample_hosts.h"

namespace mavo::e2e {

namespace {

constexpr DWORD kLongWait = 120000;

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct HostsFile {
    std::string label;
    std::wstring path;
    std::string bytes;
    std::wstring text;  // as an edit box holds it
};

// Block lists as they are published: a comment header, the loopback entries, then one
// "0.0.0.0 host" or "127.0.0.1 host" line per blocked host, CR LF line ends.
std::string BlockList(int lines, unsigned seed) {
    static const char* const kWords[] = {"ads",    "track", "stat", "cdn",    "pixel", "metrics",
                                         "banner", "click", "log",  "beacon", "promo", "srv"};
    static const char* const kTlds[] = {".com", ".net", ".cn", ".org", ".io", ".info"};
    std::string text =
        "# Title: generated block list for the Mavo-Hosts benchmark\r\n"
        "# Entries: " +
        std::to_string(lines) +
        "\r\n# This file maps advertising and tracking hosts to a null address.\r\n#\r\n"
        "127.0.0.1 localhost\r\n127.0.0.1 localhost.localdomain\r\n::1 localhost\r\n"
        "0.0.0.0 0.0.0.0\r\n\r\n# Start of entries\r\n";
    unsigned state = seed;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFFF;
    };
    for (int i = 0; i < lines; ++i) {
        text += (next() % 4 == 0) ? "127.0.0.1 " : "0.0.0.0 ";
        text += kWords[next() % 12];
        text += std::to_string(next() % 1000);
        text += '.';
        if (next() % 2) {
            text += kWords[next() % 12];
            text += '-';
        }
        text += "host";
        text += std::to_string(next() % 100000);
        text += kTlds[next() % 6];
        if (i + 1 < lines) text += "\r\n";
    }
    return text;
}

HostsFile MakeFile(const std::wstring& folder, const char* label, const wchar_t* name,
                   std::string bytes) {
    HostsFile file{label, folder + name, std::move(bytes), {}};
    file.text = FromGbk(file.bytes);
    WriteBytes(file.path, file.bytes);
    return file;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The first visible top-level window of a process.
HWND VisibleWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Close(ProgramUnderTest& program, HWND top) {
    if (top != nullptr) PostMessageW(top, WM_CLOSE, 0, 0);
    program.WaitForExit(10000);
}

std::wstring NotepadExe() {
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    return std::wstring(system, length) + L"\\notepad.exe";
}

// Starts a program and gives the milliseconds until `ready` holds for its first visible window.
double TimeStart(ProgramUnderTest& program, double started, const std::function<bool(HWND)>& ready,
                 HWND* top) {
    double shown = 0;
    WaitFor(
        [&] {
            HWND window = VisibleWindowOf(program.id());
            if (window == nullptr || !ready(window)) return !program.running();
            shown = Now();
            *top = window;
            return true;
        },
        kLongWait);
    return shown > 0 ? shown - started : -1;
}

double NotepadStart(const std::wstring& file, SIZE_T* peak) {
    const double started = Now();
    ProgramUnderTest notepad(NotepadExe(), file.empty() ? L"" : L"\"" + file + L"\"");
    HWND top = nullptr;
    const std::size_t want = file.empty() ? 0 : FromGbk(*ReadBytes(file)).size();
    const double ms = TimeStart(
        notepad, started,
        [want](HWND window) {
            if (want == 0) return true;
            HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
            return edit != nullptr &&
                   static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) >= want;
        },
        &top);
    if (peak != nullptr) {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(notepad.process(), &counters, sizeof counters);
        *peak = counters.PeakWorkingSetSize;
    }
    Close(notepad, top);
    return ms;
}

// The floor that the edit control sets: one WM_SETTEXT into a box like 编辑框1.
class BareEditBox {
  public:
    BareEditBox(DWORD style, DWORD exStyle) {
        top_ = CreateWindowExW(0, L"STATIC", L"bare edit box", WS_POPUP | WS_VISIBLE, 700, 100, 400,
                               560, nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowExW(exStyle, L"EDIT", L"", style | WS_CHILD | WS_VISIBLE, 9, 16, 369,
                                528, top_, nullptr, nullptr, nullptr);
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
        SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 3));
    }
    ~BareEditBox() { DestroyWindow(top_); }
    BareEditBox(const BareEditBox&) = delete;
    BareEditBox& operator=(const BareEditBox&) = delete;

    double TimeSetText(const std::wstring& text) {
        SetWindowTextW(edit_, L"");
        Pump();
        const double started = Now();
        SetWindowTextW(edit_, text.c_str());
        const double ms = Now() - started;
        Pump();
        return ms;
    }

  private:
    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    HWND top_ = nullptr;
    HWND edit_ = nullptr;
};

// The program under test, with the steps the benchmark times.
class Program {
  public:
    explicit Program(ProgramUnderTest& process) : process_(process) {}

    bool Start(double* ms) {
        const double started = Now();
        *ms = TimeStart(
            process_, started, [](HWND) { return true; }, &top_);
        return top_ != nullptr;
    }
    HWND top() const { return top_; }
    HWND Unit(const char* name) const { return process_.Unit(name); }

    // The handler's time: BM_CLICK is sent, and the button sends its click notification, which
    // runs the handler, before SendMessage returns.
    double Click(const char* name) {
        DWORD_PTR ignored = 0;
        const double started = Now();
        SendMessageTimeoutW(Unit(name), BM_CLICK, 0, 0, SMTO_NORMAL, kLongWait, &ignored);
        return Now() - started;
    }
    std::size_t BoxLength() const {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(Unit("编辑框1"), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kLongWait,
                            &length);
        return length;
    }
    void EmptyBox() {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(Unit("编辑框1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""),
                            SMTO_NORMAL, kLongWait, &ignored);
    }
    void SetHostName(const wchar_t* name) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(Unit("编辑框2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name),
                            SMTO_NORMAL, kLongWait, &ignored);
    }
    // Real Ctrl+A in 编辑框1, until the whole text is selected.
    double SelectAll(std::size_t length) {
        ClickCentre(Unit("编辑框1"));
        Settle(top_);
        const double started = Now();
        PressKey('A', {VK_CONTROL});
        const bool done =
            WaitFor([&] { return SelectionEnd() == length && SelectionStart() == 0; }, kLongWait);
        const double ms = Now() - started;
        PressKey(VK_END, {VK_CONTROL});  // leaves no selection behind for the next steps
        Settle(top_);
        return done ? ms : -1;
    }
    SIZE_T PeakWorkingSet() const {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(process_.process(), &counters, sizeof counters);
        return counters.PeakWorkingSetSize;
    }

  private:
    // EM_GETSEL with no pointers packs start and end in 16 bits each, too small for a large
    // text; with pointers the platform carries the positions back across the processes, as it
    // does for every standard edit message.
    std::size_t SelectionPart(bool end) const {
        DWORD positions[2] = {0, 0};
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(Unit("编辑框1"), EM_GETSEL, reinterpret_cast<WPARAM>(&positions[0]),
                            reinterpret_cast<LPARAM>(&positions[1]), SMTO_NORMAL, kLongWait,
                            &ignored);
        return positions[end ? 1 : 0];
    }
    std::size_t SelectionStart() const { return SelectionPart(false); }
    std::size_t SelectionEnd() const { return SelectionPart(true); }

    ProgramUnderTest& process_;
    HWND top_ = nullptr;
};

struct Row {
    std::string step;
    std::string file;
    double ours;
    std::string reference;
    double theirs;
    double goal;  // the highest ratio that meets the goal; 0: no goal
    std::string unit = "ms";
};

// Step names go to the Markdown table in UTF-8, whatever the narrow literals' code page.
std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

void PrintTable(const std::vector<Row>& rows, int runs) {
    std::printf("\nMedians of %d run%s.\n\n", runs, runs == 1 ? "" : "s");
    std::printf("| Step | File | MavoHosts | Reference | Reference value | Ratio | Goal | Met |\n");
    std::printf("|---|---|---:|---|---:|---:|---:|---|\n");
    for (const Row& row : rows) {
        const bool valid = row.ours >= 0 && row.theirs > 0;
        const double ratio = valid ? row.ours / row.theirs : 0;
        const int digits = row.unit == "MB" ? 1 : 1;
        std::printf("| %s | %s | %s %s | %s | %s %s | %s | %s | %s |\n", row.step.c_str(),
                    row.file.c_str(), Fixed(row.ours, digits).c_str(), row.unit.c_str(),
                    row.reference.c_str(), Fixed(row.theirs, digits).c_str(), row.unit.c_str(),
                    valid ? (Fixed(ratio, ratio < 0.1 ? 3 : 2) + "x").c_str() : "n/a",
                    row.goal > 0 ? ("<= " + Fixed(row.goal, 2) + "x").c_str() : "-",
                    row.goal <= 0 ? "-" : (valid && ratio <= row.goal ? "yes" : "**no**"));
    }
    std::fflush(stdout);
}

int Fail(const char* what) {
    std::fprintf(stderr, "bench: %s\n", what);
    return 1;
}

struct Options {
    int runs = 5;
    bool smoke = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool runsGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) options.smoke = true;
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            options.runs = std::atoi(argv[++i]);
    }
    if (options.smoke && !runsGiven) options.runs = 1;
    if (options.runs < 1) options.runs = 1;
    return options;
}

}  // namespace

int RunBench(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    SiteServer site;
    if (!site.listening()) return Fail("cannot serve the version site on 127.0.0.1");
    site.AnswerVersion("1");

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = temp;
    std::vector<HostsFile> files;
    files.push_back(MakeFile(folder, "stock sample", L"mavo-bench-sample.txt", kSampleHostsText));
    if (!options.smoke) {
        files.push_back(
            MakeFile(folder, "20,000 lines", L"mavo-bench-20k.txt", BlockList(20000, 7)));
        files.push_back(
            MakeFile(folder, "150,000 lines", L"mavo-bench-150k.txt", BlockList(150000, 11)));
    }
    for (HostsFile& file : files) {
        file.label += " (" + Fixed(static_cast<double>(file.bytes.size()) / 1024, 0) + " KB)";
        std::fprintf(stderr, "bench: %s\n", file.label.c_str());
    }
    const std::wstring hostsPath = HostsPath();
    const std::optional<std::string> originalHosts = ReadBytes(hostsPath);

    std::vector<Row> rows;
    std::vector<double> ourStarts, notepadStarts;
    DWORD editStyle = 0, editExStyle = 0;
    for (int run = 0; run < options.runs; ++run) {
        WriteBytes(hostsPath, files.front().bytes);
        ProgramUnderTest process;
        Program program(process);
        double ms = 0;
        if (!program.Start(&ms)) return Fail("MavoHosts.exe did not show its window");
        ourStarts.push_back(ms);
        editStyle = static_cast<DWORD>(GetWindowLongPtrW(program.Unit("编辑框1"), GWL_STYLE));
        editExStyle = static_cast<DWORD>(GetWindowLongPtrW(program.Unit("编辑框1"), GWL_EXSTYLE));
        Close(process, program.top());
        notepadStarts.push_back(NotepadStart(L"", nullptr));
    }
    rows.push_back({"start to first showing", "-", Median(ourStarts), "notepad.exe, empty",
                    Median(notepadStarts), 1.5});

    BareEditBox bare(editStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD), editExStyle);
    double largestBare = 0;
    SIZE_T ourPeak = 0, notepadPeak = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const HostsFile& file = files[f];
        const bool largest = f + 1 == files.size();
        std::fprintf(stderr, "bench: timing %s\n", file.label.c_str());
        std::vector<double> bareTimes, notepadTimes;
        for (int run = 0; run < options.runs; ++run) {
            bareTimes.push_back(bare.TimeSetText(file.text));
            notepadTimes.push_back(NotepadStart(file.path, largest ? &notepadPeak : nullptr));
        }
        const double bareMs = Median(bareTimes);
        if (largest) largestBare = bareMs;

        WriteBytes(hostsPath, file.bytes);
        ProgramUnderTest process;
        Program program(process);
        double ignored = 0;
        if (!program.Start(&ignored)) return Fail("MavoHosts.exe did not show its window");
        program.SetHostName(L"ads.example.com");
        // The click's own cost: 保存设置 on an empty box reads the box and ends.
        std::vector<double> idleClicks;
        for (int run = 0; run < options.runs && f == 0; ++run) {
            program.EmptyBox();
            idleClicks.push_back(program.Click("保存设置"));
        }
        if (f == 0) {
            rows.push_back({U8(u8"保存设置 on an empty box (the click's own cost)"), file.label,
                            Median(idleClicks), "bare WM_SETTEXT", bareMs, 0});
        }
        std::vector<double> reads, unchangedSaves, presets, entries, selects, changedSaves;
        bool early = false;
        for (int run = 0; run < options.runs; ++run) {
            WriteBytes(hostsPath, file.bytes);
            program.EmptyBox();  // a second read of the same text would only confirm it
            reads.push_back(program.Click("读取HOST"));
            if (program.BoxLength() != file.text.size()) early = true;
            if (!largest) continue;
            unchangedSaves.push_back(program.Click("保存设置"));
            presets.push_back(program.Click("优酷"));
            entries.push_back(program.Click("添加"));
            selects.push_back(program.SelectAll(program.BoxLength()));
            changedSaves.push_back(program.Click("保存设置"));
        }
        if (early) std::fprintf(stderr, "bench: BM_CLICK returned before the box was filled\n");
        rows.push_back(
            {U8(u8"读取Host"), file.label, Median(reads), "bare WM_SETTEXT", bareMs, 1.1});
        rows.push_back({U8(u8"读取Host"), file.label, Median(reads), "notepad.exe opening it",
                        Median(notepadTimes), 0});
        if (largest) {
            const std::string& label = file.label;
            rows.push_back({U8(u8"保存设置, unchanged"), label, Median(unchangedSaves),
                            "bare WM_SETTEXT", bareMs, 0.05});
            rows.push_back(
                {U8(u8"preset 优酷"), label, Median(presets), "bare WM_SETTEXT", bareMs, 0.05});
            rows.push_back(
                {"manual entry", label, Median(entries), "bare WM_SETTEXT", bareMs, 0.05});
            rows.push_back({"Ctrl+A", label, Median(selects), "bare WM_SETTEXT", bareMs, 0});
            rows.push_back({U8(u8"保存设置, changed"), label, Median(changedSaves),
                            "bare WM_SETTEXT", bareMs, 0.05});
            ourPeak = program.PeakWorkingSet();
        }
        Close(process, program.top());
    }
    rows.push_back({"peak working set, read and saved", files.back().label,
                    static_cast<double>(ourPeak) / (1024 * 1024), "notepad.exe holding it",
                    static_cast<double>(notepadPeak) / (1024 * 1024), 1.5, "MB"});
    (void)largestBare;

    if (originalHosts) WriteBytes(hostsPath, *originalHosts);
    for (const HostsFile& file : files) DeleteFileW(file.path.c_str());
    PrintTable(rows, options.runs);
    return 0;
}

}  // namespace mavo::e2e
