// "hotmap trace" on the demo catalogue and on models whose pictures are missing or damaged.
#include "TestSupport.h"
#include "ToolRunner.h"
#include "hotimage/core/HotMapFormats.h"
#include "model/ModelFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace mm {
namespace {

using test::RunTool;

// Provides two databases: demoDb, which the tool's own "demo" command creates, and db, whose two
// models cannot be traced because one has no picture and the other a damaged one.
class HotmapTrace : public testing::Test {
protected:
    test::TempDir dir;
    // This is just the path at which "demo" puts its database under the folder it is given; the
    // file exists after SetUp.
    std::string demoDb = dir.File("data/model.RMF");
    std::string db = dir.File("broken.RMF");

    // Makes a model with one named key, so that the missing or damaged picture is what stops the
    // trace. The sizes are read before the array is moved into Blob.
    static TMyModelRecord Model(uint16_t id, TSSByteArray picture) {
        TMyModelRecord m;
        m.ModelID = id;
        m.ModelType.Assign("M");
        m.PageCount = 1;
        m.KeyCount = 1;
        m.BtnInfo[0].Name.Assign("Power");
        m.BtnInfo[0].KeyIdx = 1;
        m.PicSize = static_cast<int32_t>(picture.size());
        m.BlobSize = m.PicSize;
        m.Blob = std::move(picture);
        return m;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the demo database.
        ASSERT_EQ(RunTool("demo " + dir.File("")).status, 0);
        SaveModelFile(db, {Model(2, {}), Model(3, {0xFF, 0xD8, 1, 2})}, 0);
    }
};

TEST_F(HotmapTrace, WritesOneSpotPerOutlineInTheFormatChosenAndCountsThem) {
    // The first two cases take the format from the extension. In the last two --to decides,
    // against ".hmp" in one and for an extension that names neither format in the other.
    const struct {
        std::string out, option;
        THotMapFormat format;
    } cases[] = {
        {"a.hmp", "", THotMapFormat::Binary},
        {"a.hmt", "", THotMapFormat::Text},
        {"b.hmp", " --to text", THotMapFormat::Text},
        {"b.txt", " --to binary", THotMapFormat::Binary},
    };
    for (const auto& c : cases) {
        const std::string out = dir.File(c.out);
        const auto result = RunTool("hotmap trace " + demoDb + " 101 " + out + c.option);
        // Loading the result below makes sense only if the tool wrote it, hence ASSERT.
        ASSERT_EQ(result.status, 0) << c.out;
        // Looks at the content, because in the case of b.hmp the name suggests the wrong format.
        EXPECT_EQ(HotMapFormatOfContent(out), c.format) << c.out;
        THotSpots spots;
        LoadHotMap(out, spots, c.format);
        // An outline for which no key was found is stored with ID 0, so the other spots are the
        // matched ones.
        int matched = 0;
        for (int i = 0; i < spots.Count(); ++i)
            matched += spots.Items(i)->ID != 0 ? 1 : 0;
        // The line counts what the file holds.
        EXPECT_EQ(result.out, std::to_string(spots.Count()) + " outlines found, " +
                                  std::to_string(matched) + " matched to keys\n")
            << c.out;
        // The demo TV remote has 23 buttons, most of them labelled with their key's name.
        EXPECT_GE(spots.Count(), 21);
        // These are lower limits, so tracing may miss two of the 23 buttons and leave some
        // outlines without a key. The exact counts are compared only between the printed line and
        // the file.
        EXPECT_GE(matched, 15);
    }
}

TEST_F(HotmapTrace, Refusals) {
    const std::string out = dir.File("out.hmt");
    // Naming the database as its own output has to be refused, or the map would replace the
    // models. The model ID is hexadecimal here too, and a missing output or a bad --to value gives
    // status 2 instead of 1.
    const struct {
        std::string args;
        int status;
        std::string message; // the start of what is printed
    } cases[] = {
        {db + " 2 " + out, 1, db + ": model 0002 has no picture\n"},
        {db + " 3 " + out, 1, db + ": the picture of model 0003 does not decode: "},
        {db + " 9 " + out, 1, db + ": no model with ID 0009\n"},
        {demoDb + " 101 " + demoDb, 1, demoDb + ": is the input file"},
        {demoDb + " 101 " + dir.File("no/out.hmt"), 1,
         dir.File("no/out.hmt") + ": Cannot create file"},
        {demoDb + " 101", 2, "modeltool hotmap trace: "},
        {demoDb + " 101 " + out + " --to png", 2,
         "modeltool hotmap trace: --to takes binary or text"},
    };
    for (const auto& c : cases) {
        const auto result = RunTool("hotmap trace " + c.args, true);
        EXPECT_EQ(result.status, c.status) << c.args;
        EXPECT_EQ(result.out.substr(0, c.message.size()), c.message) << result.out;
        // Checked after each case, so a refusal that leaves a partial map behind is tied to its
        // arguments.
        EXPECT_TRUE(test::ReadBytes(out).empty()) << c.args;
    }
}

// A copy of modeltool with no trace module beside it or in an installed program's folder: the
// other commands work, the trace fails naming the model, and nothing is written.
TEST_F(HotmapTrace, WithoutItsModuleTheTraceFailsAndTheRestWorks) {
    // The temporary folder holds just the copied program, so a search beside the executable finds
    // no module.
    const std::string tool = dir.File("modeltool");
    // Throws if the copy fails, which ends the test before the shell runs a program that is not
    // there.
    std::filesystem::copy_file(MODELTOOL, tool);
    const std::string out = dir.File("out.hmt");
    EXPECT_EQ(test::RunShell(tool + " list " + demoDb + " > /dev/null").status, 0);
    // The redirection puts the error stream into result.out, where the message is looked for.
    const auto result = test::RunShell(tool + " hotmap trace " + demoDb + " 101 " + out + " 2>&1");
    EXPECT_EQ(result.status, 1);
    const std::string message =
        demoDb + ": model 0101 was not traced: the tracing module could not be loaded; ";
    // What follows the semicolon is the reason for the failed load, which is left unchecked.
    EXPECT_EQ(result.out.substr(0, message.size()), message) << result.out;
    // Stricter than testing for empty content: not even an empty file may be left behind.
    EXPECT_FALSE(FileExists(out));
}

} // namespace
} // namespace mm
