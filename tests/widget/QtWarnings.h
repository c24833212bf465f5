#pragma once
// Every Qt warning or critical message a widget test sets off is a failure of that test: a
// message on stderr that nobody reads is a fault nobody sees.

namespace spintest {

// Call from initTestCase(): QTest installs its own message handler when it starts, and this one
// goes on top of it, so that messages are still logged as QTest logs them. A message QTest is told
// to ignore (QTest::ignoreMessage) reaches this handler first and fails the test all the same:
// a test that means to provoke one does not use this.
void failOnQtWarnings();

} // namespace spintest
