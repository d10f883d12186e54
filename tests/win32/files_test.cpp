// ReadFileBytes and WriteFileBytes of the real backend, on real files in a fresh folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "runtime/win32/files_testing.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"
#include "win32/support/temp_folder.h"

namespace mavo::test {
namespace {

using namespace std::string_literals;

// Runs the platform's whole-file read and write against real files and checks the outcome on disk
// as well as the returned value. Tables pair a starting state, made of content, attributes and
// another open handle, with the expected outcome. The fixture turns the platform's byte sets into
// strings, and paths are built wide and converted to GBK just before the call. A process-wide hook
// lets two tests make a write fail once its temporary file is complete, so the fixture clears it
// after each test.
std::string FiveMegabytes() {
    std::string bytes(5 * 1024 * 1024, '\0');
    // A fixed seed gives the same bytes on each call, and unsigned arithmetic wraps without harm.
    // The byte is taken from bit 16 upwards because the low bits of such a generator repeat after
    // a short cycle.
    unsigned state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245 + 12345;
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string Gbk(const std::wstring& wide) {
    return WideToGbk(wide);
}

// What another program does with the file while we read or write it.
enum class Holder { Nobody, ExclusiveReader, SharingWriter, SharingReader };

// The returned object keeps the file open for as long as the caller holds it. Callers must still
// ask held(), since the open itself can fail.
std::optional<HeldFile> Hold(const std::wstring& path, Holder holder) {
    switch (holder) {
        case Holder::Nobody:
            return std::nullopt;
        case Holder::ExclusiveReader:
            // Share mode 0 makes any further open for reading or writing fail while this handle
            // lives.
            return std::make_optional<HeldFile>(path, GENERIC_READ, 0);
        case Holder::SharingWriter:
            // This handle lets others in, but Windows also requires the later opener to share the
            // write access already granted here. An opener that does not share writing is refused.
            return std::make_optional<HeldFile>(path, GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE);
        case Holder::SharingReader:
            // Shares everything, deletion included, so a refusal in this case does not come from
            // the holder's own share mode.
            return std::make_optional<HeldFile>(
                path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    }
    return std::nullopt;
}

class FilesTest : public ::testing::Test {
  protected:
    // The hook outlives the fixture object. Clearing it here also covers a test that an ASSERT
    // ended early; otherwise later writes would keep failing.
    void TearDown() override { files_testing::SetAfterTemporaryWritten(nullptr); }

    // The byte set as a string, or nothing for an absent one; the set is released.
    std::optional<std::string> Read(const std::string& path) {
        ByteSet* set = platform.ReadFileBytes(path);
        if (set == nullptr) return std::nullopt;
        // The size is passed explicitly so that NUL bytes survive: "ab\0cd" must come back as 5
        // bytes, not 2. The copy is made before the set is released.
        std::string bytes(reinterpret_cast<const char*>(BytesOf(set)), set->size);
        FreeValue(set);
        return bytes;
    }
    bool Write(const std::string& path, const std::string& bytes) {
        // Hands over a pointer and a length into the caller's string, with no copy made here.
        return platform.WriteFileBytes(
            path, {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }

    Win32Platform platform{GetModuleHandleW(nullptr)};
    TempFolder folder;
};

struct ReadCase {
    const char* what;
    std::optional<std::string> content;  // nothing: no file
    Holder holder;
    DWORD attributes;
    std::optional<std::string> expected;  // nothing: an absent byte set
};

TEST_F(FilesTest, ReadGivesExactlyTheFileBytes) {
    const std::string big = FiveMegabytes();
    // An empty file and a missing one both read as absent. The s suffix on the literals keeps
    // embedded NULs, which a plain C string would cut off.
    const std::vector<ReadCase> cases = {
        {"missing", std::nullopt, Holder::Nobody, 0, std::nullopt},
        {"empty", ""s, Holder::Nobody, 0, std::nullopt},
        {"plain CR LF text", "127.0.0.1 a\r\n"s, Holder::Nobody, 0, "127.0.0.1 a\r\n"s},
        {"NUL in the middle", "ab\0cd"s, Holder::Nobody, 0, "ab\0cd"s},
        {"NUL at the start", "\0ab"s, Holder::Nobody, 0, "\0ab"s},
        {"UTF-8 with BOM", "\xEF\xBB\xBF# x\r\n"s, Holder::Nobody, 0, "\xEF\xBB\xBF# x\r\n"s},
        {"UTF-16 LE", "\xFF\xFE#\0 \0x\0"s, Holder::Nobody, 0, "\xFF\xFE#\0 \0x\0"s},
        {"bare LF", "a\nb\n"s, Holder::Nobody, 0, "a\nb\n"s},
        {"not valid GBK", "\x80\xFF\x81\x20\xFE"s, Holder::Nobody, 0, "\x80\xFF\x81\x20\xFE"s},
        {"GBK text", "\xD6\xD0\xCE\xC4"s, Holder::Nobody, 0, "\xD6\xD0\xCE\xC4"s},
        {"5 MB", big, Holder::Nobody, 0, big},
        {"read-only", "ro"s, Holder::Nobody, FILE_ATTRIBUTE_READONLY, "ro"s},
        {"hidden", "h"s, Holder::Nobody, FILE_ATTRIBUTE_HIDDEN, "h"s},
        {"held without sharing", "x"s, Holder::ExclusiveReader, 0, std::nullopt},
        {"open for writing elsewhere", "x"s, Holder::SharingWriter, 0, std::nullopt},
        {"open for reading elsewhere", "x"s, Holder::SharingReader, 0, "x"s},
    };
    int n = 0;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name per case, since the read-only and hidden files of earlier cases stay in the
        // folder.
        const std::wstring path = folder / (L"read" + std::to_wstring(++n));
        if (c.content) {
            ASSERT_TRUE(PutFile(path, *c.content));
        }
        if (c.attributes != 0) {
            // Attributes come after the content, because a read-only file could no longer be
            // filled.
            ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
        }
        // Declared outside the block so that the result remains after the holder has let go of the
        // file; the check of the bytes on disk below needs it released.
        std::optional<std::string> got;
        {
            const std::optional<HeldFile> held = Hold(path, c.holder);
            if (held) {
                ASSERT_TRUE(held->held());
            }
            got = Read(Gbk(path));
        }
        ASSERT_EQ(c.expected.has_value(), got.has_value());
        if (got) {
            // Compared as a truth value so that a mismatch in the 5 MB case prints a size and not
            // the whole content.
            EXPECT_TRUE(*got == *c.expected) << "size " << got->size();
        }
        // Reading neither creates nor changes the file.
        EXPECT_EQ(c.content, FileBytes(path));
    }
}

// A file whose bytes find no memory reads as absent, as a file that cannot be read does, and
// takes nothing from the runtime heap; the heap's test limit stands in for memory running out.
// The bytes need their memory once: a file that fits under the limit reads whole.
TEST_F(FilesTest, ReadOfAFileThatFindsNoMemoryIsAbsent) {
    // The limit is 1048576 bytes. The big file has twice that; the fitting one has 1048512, which
    // leaves 64 bytes for whatever the set needs beside its content. A read that held the bytes
    // twice would need 2097024 and fail.
    constexpr std::size_t kLimit = 1024 * 1024;
    const std::wstring big = folder / L"big";
    const std::wstring fits = folder / L"fits";
    ASSERT_TRUE(PutFile(big, std::string(2 * kLimit, 'b')));
    ASSERT_TRUE(PutFile(fits, std::string(kLimit - 64, 'f')));
    const std::size_t live = LiveValueCount();
    SetHeapLimitForTests(kLimit);
    const std::optional<std::string> gotBig = Read(Gbk(big));
    const std::optional<std::string> gotFits = Read(Gbk(fits));
    // The limit is lifted before the first assertion, so a failing ASSERT cannot leave it in force
    // for later tests.
    SetHeapLimitForTests(kNoHeapLimit);
    EXPECT_FALSE(gotBig.has_value());
    ASSERT_TRUE(gotFits.has_value());
    EXPECT_EQ(kLimit - 64, gotFits->size());
    EXPECT_EQ(live, LiveValueCount());
    // The file was closed again: it can be opened without sharing.
    EXPECT_TRUE(HeldFile(big, GENERIC_READ | GENERIC_WRITE, 0).held());
}

TEST_F(FilesTest, ReadNamesThatAreNoFile) {
    EXPECT_EQ(std::nullopt, Read(""));
    EXPECT_EQ(std::nullopt, Read(Gbk(folder.path())));                     // a folder
    EXPECT_EQ(std::nullopt, Read(Gbk(folder / L"no such folder\\file")));  // missing folder
}

TEST_F(FilesTest, ReadTakesAGbkName) {
    const std::wstring path = folder / L"主机文件";
    ASSERT_TRUE(PutFile(path, "abc"));
    EXPECT_EQ("abc"s, Read(Gbk(path)));
}

TEST_F(FilesTest, ReadClosesTheFile) {
    const std::wstring path = folder / L"hosts";
    ASSERT_TRUE(PutFile(path, "abc"));
    ASSERT_EQ("abc"s, Read(Gbk(path)));
    // Opening with share mode 0 fails while another handle with read access is open, so success
    // shows that the read closed its own.
    EXPECT_TRUE(HeldFile(path, GENERIC_WRITE, 0).held());
}

struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // nothing: no file
    DWORD attributes;
    Holder holder;
    std::string bytes;
    bool expected;
};

TEST_F(FilesTest, WriteReplacesTheWholeFileOrNothing) {
    const std::string big = FiveMegabytes();
    // The last case is the strict one: a reader that shares everything still makes the write fail,
    // although the same holder does not disturb a read. Writing no bytes succeeds and leaves an
    // existing file of length 0.
    const std::vector<WriteCase> cases = {
        {"creates a missing file", std::nullopt, 0, Holder::Nobody, "new\r\n"s, true},
        {"longer content", "old"s, 0, Holder::Nobody, "longer content\r\n"s, true},
        {"shorter content", "a much longer old text\r\n"s, 0, Holder::Nobody, "ab"s, true},
        {"CR LF only", "x"s, 0, Holder::Nobody, "\r\n"s, true},
        {"NUL and not GBK", "x"s, 0, Holder::Nobody, "\x80\0\xFF"s, true},
        {"5 MB", "x"s, 0, Holder::Nobody, big, true},
        {"no bytes", "x"s, 0, Holder::Nobody, ""s, true},
        {"read-only", "old"s, FILE_ATTRIBUTE_READONLY, Holder::Nobody, "new"s, false},
        {"held without sharing", "old"s, 0, Holder::ExclusiveReader, "new"s, false},
        {"open for writing elsewhere", "old"s, 0, Holder::SharingWriter, "new"s, false},
        {"open for reading elsewhere", "old"s, 0, Holder::SharingReader, "new"s, false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so the list of names at the end shows the leftovers of
        // this case alone.
        const TempFolder own;
        const std::wstring path = own / L"hosts";
        if (c.before) {
            ASSERT_TRUE(PutFile(path, *c.before));
        }
        if (c.attributes != 0) {
            ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
        }
        // For a missing file this is the error value and no set of attributes, which is why the
        // comparison below is made just for cases that had a file.
        const DWORD attributesBefore = GetFileAttributesW(path.c_str());
        {
            // The holder must be gone before FileBytes looks at the file, or the exclusive handle
            // would block the check as well.
            const std::optional<HeldFile> held = Hold(path, c.holder);
            if (held) {
                ASSERT_TRUE(held->held());
            }
            EXPECT_EQ(c.expected, Write(Gbk(path), c.bytes));
        }
        const std::optional<std::string> after = FileBytes(path);
        if (c.expected) {
            ASSERT_TRUE(after.has_value());
            EXPECT_TRUE(*after == c.bytes) << "size " << after->size();
        } else {
            // For a refused write the old content must be whole; a half-written file would differ
            // here.
            EXPECT_EQ(c.before, after);
        }
        if (c.before) {
            EXPECT_EQ(attributesBefore, GetFileAttributesW(path.c_str()));
        }
        // Whatever happened, nothing but the file itself is left in the folder.
        EXPECT_EQ(after ? std::set<std::wstring>{L"hosts"} : std::set<std::wstring>{}, own.Names());
    }
}

TEST_F(FilesTest, WriteKeepsTheTargetsAttributes) {
    // Read-only is absent from this list because a write to such a file is refused, as the table
    // above expects.
    const DWORD kept[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
                          FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_ARCHIVE};
    int n = 0;
    for (const DWORD attributes : kept) {
        SCOPED_TRACE(attributes);
        const std::wstring path = folder / (L"kept" + std::to_wstring(++n));
        ASSERT_TRUE(PutFile(path, "old"));
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
        const DWORD before = GetFileAttributesW(path.c_str());
        // Checks that the requested bits took hold but allows others beside them. The final
        // comparison uses the full value read back, so those others must survive too.
        ASSERT_EQ(attributes, before & attributes);
        EXPECT_TRUE(Write(Gbk(path), "new"));
        EXPECT_EQ("new"s, FileBytes(path));
        EXPECT_EQ(before, GetFileAttributesW(path.c_str()));
    }
}

TEST_F(FilesTest, WriteNamesThatCannotBeWritten) {
    EXPECT_FALSE(Write("", "x"));
    EXPECT_FALSE(Write(Gbk(folder / L"no such folder\\hosts"), "x"));
    EXPECT_FALSE(Write(Gbk(folder.path()), "x"));  // the folder itself
    EXPECT_EQ(std::set<std::wstring>{}, folder.Names());
}

TEST_F(FilesTest, WriteTakesAGbkName) {
    const std::wstring path = folder / L"主机文件";
    ASSERT_TRUE(Write(Gbk(path), "abc"));
    EXPECT_EQ("abc"s, FileBytes(path));
}

// The hook leaves what it saw in these two variables for the test to check after the write has
// returned.
std::wstring seenTemporary;
std::optional<std::string> seenTemporaryBytes;
bool FailAfterTemporary(const std::wstring& temporary) {
    seenTemporary = temporary;
    // The bytes must be read now: once the write has failed, the temporary file is removed.
    seenTemporaryBytes = FileBytes(temporary);
    // Returning false makes the write fail at this point, before the target is replaced.
    return false;
}

TEST_F(FilesTest, WriteFailingAfterTheTemporaryFileLeavesTheOldFile) {
    const std::wstring path = folder / L"hosts";
    ASSERT_TRUE(PutFile(path, "old content\r\n"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    files_testing::SetAfterTemporaryWritten(FailAfterTemporary);
    // Emptied so that a path left by an earlier run of the hook cannot pass for one seen in this
    // write.
    seenTemporary.clear();

    EXPECT_FALSE(Write(Gbk(path), "new content that never arrives"));

    // The hook saw the complete temporary file beside the target.
    EXPECT_EQ(folder.path(), seenTemporary.substr(0, folder.path().size()));
    EXPECT_EQ("new content that never arrives"s, seenTemporaryBytes);
    EXPECT_EQ("old content\r\n"s, FileBytes(path));
    EXPECT_EQ(attributes, GetFileAttributesW(path.c_str()));
    EXPECT_EQ(std::set<std::wstring>{L"hosts"}, folder.Names());
}

TEST_F(FilesTest, WriteFailingAfterTheTemporaryFileOfAMissingTarget) {
    const std::wstring path = folder / L"hosts";
    files_testing::SetAfterTemporaryWritten(FailAfterTemporary);
    EXPECT_FALSE(Write(Gbk(path), "new"));
    // With no old file to keep, the folder must end up empty: neither the temporary file nor a
    // partly made target may remain.
    EXPECT_EQ(std::set<std::wstring>{}, folder.Names());
}

}  // namespace
}  // namespace mavo::test
