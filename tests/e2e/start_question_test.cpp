// The start question and the access check on the suite's common key: each
// way of closing before the dialog takes input, with nothing written.

#include "tests/cases/suite_keys.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/tool_test.h"

namespace vsflip::e2e {
namespace {

using uidriver::Answer;

struct EarlyClose {
  const char* name;
  bool commonKey;
  Answer answer;
  bool warning;  // warning 107 expected after the answer
};

void PrintTo(const EarlyClose& row, std::ostream* out) { *out << row.name; }

class ClosesBeforeInput : public ToolTest, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(ClosesBeforeInput, WithNothingWritten) {
  const EarlyClose& early = GetParam();
  LayOutWholeSuite("PAL");
  if (!early.commonKey) DeleteKey(test::kCommon);
  LayOutSetupFiles();
  const std::string before = SuiteSnapshot();

  auto run = Start();
  AnswerStartQuestion(*run, early.answer);
  if (early.warning) AcknowledgeCommonKeyWarning(*run);
  ExpectEndsBeforeInput(*run, before);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosesBeforeInput,
                         ::testing::Values(
                             // The access check runs after No as well, and warns.
                             EarlyClose{"NoWithoutCommonKey", false, Answer::No, true},
                             EarlyClose{"NoWithCommonKey", true, Answer::No, false},
                             EarlyClose{"YesWithoutCommonKey", false, Answer::Yes, true}),
                         RowName<EarlyClose>);

}  // namespace
}  // namespace vsflip::e2e
