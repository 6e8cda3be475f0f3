// For the tests that hold a document of docs/ against the code: a change made to the document
// and the fault the test must then find, so that each kind of fault is shown to be caught.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

struct DocumentFault {
  const char* change;
  std::string text;   // the document changed; empty when the change found nothing to change
  std::string fault;  // a line the test's faults must hold
};

// The text with the first `from` in it replaced; empty when it has none.
inline std::string ReplacedFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? "" : text.replace(at, from.size(), to);
}

inline void ExpectFaultsFound(std::span<const DocumentFault> cases,
                              std::vector<std::string> (*faults)(const std::string&)) {
  for (const DocumentFault& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_FALSE(c.text.empty());
    const std::vector<std::string> found = faults(c.text);
    EXPECT_NE(std::find(found.begin(), found.end(), c.fault), found.end())
        << testing::PrintToString(found);
  }
}

}  // namespace testsupport
