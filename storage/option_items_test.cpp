// Option items over a real profile file in a temporary folder, installed as the application's.
#include <clocale>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dword_option.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "messages/test_run.h"
#include "platform/testing/temporary_folder.h"


namespace {

// Each test starts with no profile file, since SetUp passes empty text, so the file later holds
// just what the test or its options put there. app_ is declared after dir_ and is therefore
// destroyed first, while the folder still exists.
class Options : public ::testing::Test {
 protected:
  void SetUp() override { UseProfile(""); }

  // A fresh profile.ini holding text, loaded as the application's profile.
  void UseProfile(const std::string& text) {
    // Empty text writes no file, so from SetUp the Load below must succeed on a path that does not
    // exist yet. Binary mode keeps the line ends as the test gives them.
    if (!text.empty()) std::ofstream(Path(), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(Path().c_str(), FALSE));
    app_.SetProfile(profile);
  }
  std::string Path() const { return dir_.File("profile.ini"); }
  std::string FileText() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  platform::testing::TemporaryFolder dir_;
  FTestRun app_;
};

}  // namespace

TEST_F(Options, DwordOptionReadsTheDefaultAndWritesThrough) {
  FDwordOption limit("IMPORT,ErrorLimit,50");
  EXPECT_EQ(limit.GetValue(), 50u);
  EXPECT_TRUE(limit.SetValue(75));
  // The whole file is compared right after SetValue, so the write must reach the disk at once, in
  // exactly this layout.
  EXPECT_EQ(FileText(), "[IMPORT]\r\nErrorLimit = 75\r\n  \r\n");
  EXPECT_EQ(FImportErrorLimit().Value(), 75u);  // two options of one descriptor agree
  // The file holds only ErrorLimit, so this 100 is the option's own default.
  EXPECT_EQ(FImportWarningLimit().Value(), 100u);
  EXPECT_TRUE(limit.EqualsEither(1, 75));
  EXPECT_EQ(limit.Describe().str(), "IMPORT - ErrorLimit");

  // Parentheses around the descriptor and blanks around its fields are dropped. Fields three to
  // five are numbers.
  FDwordOption step("( REPLAY , Step ,550, 1000,100 )");
  EXPECT_EQ(step.GetSection().str(), "REPLAY");
  EXPECT_EQ(step.GetKey().str(), "Step");
  EXPECT_EQ(step.GetDefault(), 550u);
  EXPECT_EQ(step.GetFourthNumber(), 1000u);
  EXPECT_EQ(step.GetFifthNumber(), 100u);
  // Fields that are left out read as an empty key and a zero default.
  FDwordOption bare("ONLY");
  EXPECT_EQ(bare.GetKey().str(), "");
  EXPECT_EQ(bare.GetDefault(), 0u);
}

TEST_F(Options, NumbersAreReadLikeTheCLibraryWithoutTheLocale) {
  // One text gives three readings. FDwordOption cuts the fraction and wraps negatives (-7.5
  // becomes -7, stored as 4294967289), FIntegerOption rounds halves away from zero (7.5 to 8, -7.5
  // to -8), and FDecimalOption keeps the fraction.
  UseProfile("[N]\nfrac=7.9\nminus=-1\nempty=\nhalf=7.5\nnhalf=-7.5\ntext=abc\nlist=(1.25,3)\nexp=2.5e1\n");
  struct Case {
    const char* key;
    DWORD dword;
    LONG integer;
    double decimal;
  } cases[] = {
      {"frac", 7, 8, 7.9},        {"minus", 4294967295u, -1, -1.0}, {"empty", 0, 0, 0.0},
      {"half", 7, 8, 7.5},        {"nhalf", 4294967289u, -8, -7.5}, {"text", 0, 0, 0.0},
      {"list", 0, 0, 0.0},        {"exp", 25, 25, 25.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // No expected value equals the default of 9, so the zeros for the empty, text and list keys
    // show that a key which is present never falls back to its default, even when its text is no
    // number.
    std::string key = std::string("N,") + c.key + ",9";
    EXPECT_EQ(FDwordOption(key.c_str()).GetValue(), c.dword);
    EXPECT_EQ(FIntegerOption(key.c_str()).GetValue(), c.integer);
    EXPECT_DOUBLE_EQ(FDecimalOption(key.c_str()).GetValue(), c.decimal);
  }
  // A default taken for an absent key is rounded by the same rule as a stored value.
  EXPECT_EQ(FIntegerOption("N,absent,2.5").GetValue(), 3);
  EXPECT_EQ(FIntegerOption("N,absent,-2.5").GetValue(), -3);
  // A parenthesised default gives its first number, while the stored "(1.25,3)" above reads as 0.
  EXPECT_DOUBLE_EQ(FDecimalOption("IMPORT,SpeedThreshold,(10.29559,2.5738975)").GetValue(), 10.29559);
}

TEST_F(Options, DecimalAndIntegerTexts) {
  struct Case {
    double value;
    // Whole numbers are written with ".0", and small ones in full digits without an exponent, so
    // 1e-16 takes sixteen decimals.
    const char* text;
  } cases[] = {{0.5, "0.5"}, {3, "3.0"}, {20, "20.0"}, {0.10472, "0.10472"}, {-0.2, "-0.2"}, {1e-16, "0.0000000000000001"}};
  FDecimalOption option("THERMAL ANALYSIS,Rate,1");
  for (const auto& c : cases) {
    ASSERT_TRUE(option.SetValue(c.value));
    // The qualified call fetches the stored text, because the option's own GetValue returns the
    // number.
    EXPECT_EQ(option.FStringOption::GetValue().str(), c.text);
    EXPECT_DOUBLE_EQ(option.GetValue(), c.value);
  }
  FIntegerOption integer("TASK,Offset,0");
  ASSERT_TRUE(integer.SetValue(-5));
  EXPECT_EQ(integer.GetValue(), -5);
  EXPECT_NE(FileText().find("Offset = -5\r\n"), std::string::npos);
}

// The tests run under a decimal-comma locale (tools/install-deps generates one).
TEST_F(Options, ReadTheSameUnderADecimalCommaLocale) {
  // Without a comma locale in force the checks below would pass even for code that follows the
  // locale, so the test stops here.
  ASSERT_EQ(std::localeconv()->decimal_point[0], ',') << "no decimal-comma locale: tools/install-deps generates de_DE.UTF-8";
  UseProfile("[N]\nd=2.75\n");
  EXPECT_DOUBLE_EQ(FDecimalOption("N,d,0").GetValue(), 2.75);
  // Reading by the locale would stop at the dot and give 2; only the full 2.75 rounds to 3.
  EXPECT_EQ(FIntegerOption("N,d,0").GetValue(), 3);
  EXPECT_EQ(FDwordOption("N,d,0").GetValue(), 2u);
  EXPECT_DOUBLE_EQ(FStringOption::FromText("IMPORT,SpeedThreshold,(10.29559,2.5738975)").GetDefaultAt(1), 2.5738975);
  ASSERT_TRUE(FDecimalOption("N,d,0").SetValue(1.5));
  // Writing must keep the dot as well, or the file would depend on the locale of the run that
  // wrote it.
  EXPECT_NE(FileText().find("d = 1.5\r\n"), std::string::npos);
}

TEST_F(Options, StringOptionsAndTheirDefaults) {
  // The parentheses keep the comma inside the third field and are not part of the default. Quotes
  // do the same further down.
  FStringOption speed = FStringOption::FromText("IMPORT,SpeedThreshold,(10.29559,2.5738975)");
  EXPECT_EQ(speed.GetDefault().str(), "10.29559,2.5738975");
  EXPECT_DOUBLE_EQ(speed.GetDefaultAt(1), 2.5738975);
  // Positions count from 0, and one past the end falls back to the first number. An empty item
  // inside the list, as in (1,,3), is 0 instead.
  EXPECT_DOUBLE_EQ(speed.GetDefaultAt(2), 10.29559);
  EXPECT_DOUBLE_EQ(FStringOption::FromText("IMPORT,ClimbPeriod,20").GetDefaultAt(1), 20.0);
  EXPECT_DOUBLE_EQ(FStringOption::FromText("A,B,(1,,3)").GetDefaultAt(1), 0.0);
  EXPECT_EQ(FStringOption::FromText("A,B,\"x,y\"").GetDefault().str(), "x,y");

  FStringOption list("PATHS", "Recent", "");
  FStringList entries;
  ASSERT_TRUE(list.SetList(entries));
  // An empty list is stored as "()" and reads back with no entries, not with one empty entry.
  EXPECT_EQ(list.GetValue().str(), "()");
  EXPECT_EQ(list.GetList().GetCount(), 0);
  entries.AddTail("a");
  entries.AddTail("b c");
  ASSERT_TRUE(list.SetList(entries));
  EXPECT_EQ(list.GetValue().str(), "(a,b c)");
  EXPECT_EQ(list.GetList().GetTail().str(), "b c");
}

TEST_F(Options, MaskFlags) {
  // The fourth field is the mask and the third the default, so the absent key reads as set.
  FFlagOption flags("TASK,BuildFlags,1,1");
  EXPECT_TRUE(flags.IsSet());
  flags.Set(FALSE);
  EXPECT_NE(FileText().find("BuildFlags = 0\r\n"), std::string::npos);
  EXPECT_FALSE(flags.IsSet());
  // Another option changes the same key. Of 3 the mask 1 finds its bit, while mask 6 needs both 2
  // and 4 and finds only 2.
  FDwordOption("TASK,BuildFlags,0").SetValue(3);
  EXPECT_TRUE(flags.IsSet());
  EXPECT_FALSE(FFlagOption("TASK,BuildFlags,0,6").IsSet());
  // Set adds its bits to those already stored: 3 with 4 gives 7.
  FFlagOption("TASK,BuildFlags,0,4").Set(TRUE);
  EXPECT_EQ(FDwordOption("TASK,BuildFlags,0").GetValue(), 7u);
}

TEST_F(Options, NamedFlags) {
  // A fourth field that is not a number makes the flag a name in a list kept under the key.
  FFlagOption dynamic("PRINT,LayerProfiles,1,dynamic");
  EXPECT_TRUE(dynamic.HasName());
  EXPECT_TRUE(dynamic.IsSet());  // absent: the default
  FStringOption profiles("PRINT", "LayerProfiles", "");
  profiles.SetValue("");
  EXPECT_FALSE(dynamic.IsSet());  // present, even empty: the list decides
  profiles.SetValue("(fixed)");
  EXPECT_FALSE(dynamic.IsSet());
  dynamic.Set(TRUE);
  // Setting appends the name behind those already there, and setting it again adds no second copy.
  EXPECT_EQ(profiles.GetValue().str(), "(fixed,dynamic)");
  dynamic.Set(TRUE);
  EXPECT_EQ(profiles.GetValue().str(), "(fixed,dynamic)");
  EXPECT_TRUE(dynamic.IsSet());
  EXPECT_FALSE(FFlagOption("PRINT,LayerProfiles,1,Dynamic").IsSet());  // names are exact
  dynamic.Set(FALSE);
  FFlagOption("PRINT,LayerProfiles,0,fixed").Set(FALSE);
  EXPECT_EQ(profiles.GetValue().str(), "()");
  FFlagOption("PRINT,Other,0,first").Set(TRUE);  // an absent key starts from an empty list
  EXPECT_EQ(FStringOption("PRINT", "Other", "").GetValue().str(), "(first)");

  // A list stored without parentheses is read as well.
  FStringOption("REPORTS", "Table", "").SetValue("flight,load");
  EXPECT_TRUE(FFlagOptions("REPORTS,Table,0,flight", "REPORTS,Table,0,load").AllSet());
  EXPECT_FALSE(FFlagOptions("REPORTS,Table,0,flight", "REPORTS,Table,0,fixes").AllSet());
  // No descriptor or value used in this test may raise a message box.
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST_F(Options, MalformedFlagDescriptorsAreReportedAndInert) {
  // All bits of v are set and n holds both odd names, so a flag that worked in spite of its
  // descriptor would show as set or change the file.
  UseProfile("[F]\nv=4294967295\nn=(a_b,a b)\n");
  const char* descriptors[] = {"F,v,1,0", "F,n,1,a_b", "F,v,1,0", "F,n,1,a b", "F,v,1,0", "F,v,1"};
  for (const char* descriptor : descriptors) {
    SCOPED_TRACE(descriptor);
    FFlagOption flag(descriptor);
    // The default field is 1 in each descriptor, yet a malformed one reads as not set.
    EXPECT_FALSE(flag.IsSet());
    flag.Set(FALSE);
    EXPECT_EQ(flag.GetMask(), 0u);
    EXPECT_FALSE(flag.HasName());
  }
  // The Set(FALSE) calls above left the stored value alone.
  EXPECT_EQ(FDwordOption("F,v,0").GetValue(), 4294967295u);
  std::vector<std::string> texts;
  for (const auto& box : messages_testing::RunBoxes()) texts.push_back(box.text);
  // The first two reports are pinned: the zero mask gives E001, then the name with an underscore
  // gives E002. How many follow is left open.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_NE(texts[0].find("FlgOpt:Cstr:E001"), std::string::npos);
  EXPECT_NE(texts[1].find("FlgOpt:Cstr:E002"), std::string::npos);
  // "0x10" is taken as a name, not as a hexadecimal mask.
  EXPECT_TRUE(FFlagOption("F,x,0,0x10").HasName());
}

TEST_F(Options, WithoutAProfileReadsGiveDefaultsAndWritesNothing) {
  app_.SetProfile(nullptr);
  EXPECT_EQ(FDwordOption("IMPORT,ErrorLimit,50").GetValue(), 50u);
  EXPECT_FALSE(FDwordOption("IMPORT,ErrorLimit,50").SetValue(1));
  // With no profile the default field alone decides: 1 is set, 0 is not.
  EXPECT_TRUE(FFlagOption("PRINT,LayerProfiles,1,dynamic").IsSet());
  EXPECT_FALSE(FFlagOption("PRINT,LayerProfiles,0,dynamic").IsSet());
  EXPECT_EQ(FStringOption::FromText("A,B,text").GetValue().str(), "text");
  EXPECT_FALSE(FStringOption::FromText("A,B,text").SetValue("x"));
  FFlagOption("PRINT,LayerProfiles,1,dynamic").Set(TRUE);
  // SetUp wrote no file and the refused writes created none, so the text read is empty.
  EXPECT_FALSE(FileText().size());
}
