// The asset reader takes regular files of a sane size inside its folder and
// nothing else: a FIFO, a link to an endless device, a folder or a name that
// steps out of the folder reads as missing, at once.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;

class AssetReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("doctor-assets-" + std::to_string(getpid()));
        // A run that crashed may have left a folder under the same id; its files must not show up
        // in this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(AssetReader, ReadsRegularFilesAndLinksToThem) {
    // The explicit length keeps the zero byte; without it the string would end at "ab". The reader
    // must not stop there either.
    file("a.plist", std::string("ab\0cd", 5));
    fs::create_symlink(dir_ / "a.plist", dir_ / "link.plist");
    file("empty.plist", "");
    engine::DirectoryFiles files(dir_.string());
    EXPECT_EQ(files.read("a.plist"), std::string("ab\0cd", 5));
    EXPECT_EQ(files.read("link.plist"), std::string("ab\0cd", 5));
    // An empty file is present with no content, which differs from the nullopt of a missing one.
    EXPECT_EQ(files.read("empty.plist"), std::string());
}

TEST_F(AssetReader, AnythingButARegularFileReadsAsMissing) {
    // Opening a FIFO to read normally waits for a writer, and none ever comes here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.png").c_str(), 0644), 0);
    // Reading this to its end would never finish. The link itself is no reason to refuse, as links
    // to regular files are read; what counts is the target.
    fs::create_symlink("/dev/zero", dir_ / "zero.png");
    fs::create_symlink(dir_ / "gone", dir_ / "dangling.png");
    fs::create_directories(dir_ / "folder.png");
    engine::DirectoryFiles files(dir_.string());
    for (const char* name : {"fifo.png", "zero.png", "dangling.png", "folder.png", "no_such.png", ""}) {
        EXPECT_EQ(files.read(name), std::nullopt) << name;
    }
}

TEST_F(AssetReader, ANameThatLeavesTheFolderReadsAsMissing) {
    // The install: res/ and, beside it, a file a name must not reach.
    const fs::path res = dir_ / "res";
    fs::create_directories(res / "sub");
    file("secret.png", "outside");
    std::ofstream(res / "in.png") << "inside";
    std::ofstream(res / "sub" / "deep.png") << "deeper";
    engine::DirectoryFiles files(res.string());
    for (const char* name : {"../secret.png", "sub/../../secret.png", "..", "sub/..", "./../secret.png",
                             "../res/in.png", "sub/../in.png"}) {
        EXPECT_EQ(files.read(name), std::nullopt) << name;
    }
    EXPECT_EQ(files.read(std::string("in.png\0/../../secret.png", 25)), std::nullopt);
    const std::pair<const char*, const char*> inside[] = {
        {"in.png", "inside"},       {"./in.png", "inside"},       {"/in.png", "inside"},
        {"sub/deep.png", "deeper"}, {"sub//deep.png", "deeper"},
    };
    for (const auto& [name, bytes] : inside) EXPECT_EQ(files.read(name), std::string(bytes)) << name;
    // An absolute name stays inside the folder: it is looked for under res/.
    EXPECT_EQ(files.read((dir_ / "secret.png").string()), std::nullopt);
    for (const char* name : {"..in.png", "in..png", "sub/...", "a/.. b"}) {
        EXPECT_TRUE(engine::staysInsideFolder(name)) << name << ": dots inside a name are no step up";
    }
}

TEST_F(AssetReader, AFileOverTheCapReadsAsMissing) {
    const std::string ten(10, 'x');
    // The cap is inclusive: 10 bytes pass a cap of 10, 11 do not, and the content is refused whole
    // rather than cut short.
    EXPECT_EQ(engine::readRegularFile(file("ten", ten).string(), 10), ten);
    EXPECT_EQ(engine::readRegularFile(file("eleven", ten + "x").string(), 10), std::nullopt);
    // 16 << 20 is 16 MiB, or 16,777,216 bytes.
    EXPECT_GT(engine::kMaxAssetBytes, size_t(16) << 20) << "far above the largest asset";
}

}  // namespace
