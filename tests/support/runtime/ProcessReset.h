#pragma once
// The process-wide state a test can leave behind, put back as a fresh process has it, so the
// tests of one program pass in one process in any order. Every test program runs it before each
// test's set-up (support/main/ResetBeforeEachTest.cpp).
namespace testsupport {

void resetProcessState();

}  // namespace testsupport
