/*
 * Takes a THotMapFile through loading, editing and saving inside a temporary directory. The tests
 * edit the file object's own list through a reference, then ask whether it holds unsaved changes,
 * which depends on the list's content since the last load or save. Refusals are compared with
 * their full message, file name included.
 */
#include "hotimage/core/HotMapFile.h"
#include "HotMapBytes.h"
#include "SpotSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace mm {
namespace {

using test::ErrorOf;
using test::MakeSpot;

class HotMapFileTest : public testing::Test {
protected:
    test::TempDir dir;
    THotMapFile file;
    // Bound once to the list inside file, so file has to be declared first. The tests read it
    // after Load and rely on Load filling that same list.
    THotSpots& spots = file.Spots();
    std::string name = dir.File("Model0101.hmt");

    // Writes through a separate list, so neither file nor its unsaved state is touched.
    void WriteTwoSpots() {
        THotSpots two;
        two.Add(MakeSpot(TSpotShape::Rectangle, {{1, 1}, {5, 5}}, 1));
        two.Add(MakeSpot(TSpotShape::Ellipse, {{6, 1}, {9, 5}}, 2));
        two.SaveToFile(name);
    }
};

TEST_F(HotMapFileTest, AMissingFileGivesAnEmptyListWithoutChanges) {
    spots.Add(MakeSpot(TSpotShape::Rectangle, {{1, 1}, {5, 5}}, 7));
    file.Load(name);
    EXPECT_EQ(file.FileName(), name);
    EXPECT_EQ(spots.Count(), 0);
    EXPECT_FALSE(file.HoldsUnsavedChanges());
    // The same spot as before the load now counts as a change, because the comparison starts from
    // the empty list.
    spots.Add(MakeSpot(TSpotShape::Rectangle, {{1, 1}, {5, 5}}, 7));
    EXPECT_TRUE(file.HoldsUnsavedChanges());
}

TEST_F(HotMapFileTest, ChangesCountFromTheLastLoadOrSave) {
    WriteTwoSpots();
    const std::vector<uint8_t> written = test::ReadBytes(name);
    file.Load(name);
    EXPECT_EQ(spots.Count(), 2);
    EXPECT_FALSE(file.HoldsUnsavedChanges());
    spots.Items(1)->ID = 3;
    EXPECT_TRUE(file.HoldsUnsavedChanges());
    spots.Items(1)->ID = 2; // back as it was: nothing to save
    EXPECT_FALSE(file.HoldsUnsavedChanges());
    spots.Delete(0);
    file.Save();
    EXPECT_FALSE(file.HoldsUnsavedChanges());
    THotSpots again;
    again.LoadFromFile(name);
    EXPECT_TRUE(SameSpots(again, spots));
    EXPECT_NE(test::ReadBytes(name), written);
}

TEST_F(HotMapFileTest, ADamagedFileIsRefusedNamingItAndAText) {
    // "HMAP" whatever the name says, and a text file is not read as text.
    test::WriteBytes(name, test::THotMapBytes().Tag("HOTMAP (HotImage v2.2)\r\n").Bytes());
    EXPECT_EQ(ErrorOf([&] { file.Load(name); }),
              "Cannot read file \"" + name +
                  "\". HotMap: Invalid Stream format: it does not start with \"HMAP\" or "
                  "\"HMAp\".");
    EXPECT_EQ(spots.Count(), 0);

    WriteTwoSpots();
    const std::vector<uint8_t> whole = test::ReadBytes(name);
    test::WriteBytes(name, std::vector<uint8_t>(whole.begin(), whole.begin() + 30));
    EXPECT_EQ(ErrorOf([&] { file.Load(name); }),
              "Cannot read file \"" + name +
                  "\". Stream read error: the file ends inside the hint length of spot 0.");
}

TEST_F(HotMapFileTest, SavingIntoAMissingFolderFailsNamingTheFile) {
    const std::string lost = dir.File("no/Model0101.hmt");
    // Loading gives no error here: a missing folder is treated like a missing file, and only
    // saving fails.
    file.Load(lost);
    spots.Add(MakeSpot(TSpotShape::Rectangle, {{1, 1}, {5, 5}}, 7));
    EXPECT_EQ(ErrorOf([&] { file.Save(); }),
              "Cannot create file \"" + lost + "\". No such file or directory.");
    // A failed save must not count as one, or the edit would be taken for stored.
    EXPECT_TRUE(file.HoldsUnsavedChanges());
}

} // namespace
} // namespace mm
