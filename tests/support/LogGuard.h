#pragma once
// Every test fails on an error or warning in the log that it did not announce. A test that provokes one says
// so:
//   chalk::test::ExpectLog("missing language");   // that text must appear, at warning level or above
//   chalk::test::AllowLogErrors();                 // anything goes (use sparingly)

#include <string>
#include <vector>

namespace chalk::test {

void ExpectLog(std::string fragment);
void AllowLogErrors();
// Lines logged at warning level or above since the test began.
std::vector<std::string> LoggedProblems();

}  // namespace chalk::test
