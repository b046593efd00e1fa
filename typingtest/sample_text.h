// Sample texts of the test mode: loading a UTF-16 file, the reference text
// that keystrokes are compared with, and the test word table that the
// statistics read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "typingtest/test_window.h"

struct TestWord {
  int16_t index = 0;     // position among the words of the text, from 0
  std::u16string text;
  int32_t length = 0;    // code units
  float time = 0.0f;     // seconds taken in the last test
  int16_t errors = -1;   // -1: not typed
};

// The loaded sample text and its word table are the test session's
// (typingtest/test_session.h): ReferenceText, TestWordTable.

// A file holds fewer than this many UTF-16 units, mark included.
constexpr uint32_t kMaxSampleUnits = 2000;

using MessageBoxFn =
    std::function<void(const std::u16string& caption, const std::u16string& text)>;

// Loads a sample text file; an empty path loads the default test of the
// language. On success text holds the units after the mark (always read as
// little-endian). A file of 2000 units or more, or one without a mark, is
// refused with a message box; a missing file silently.
bool Mode4_LoadFile(const std::u16string& path, int language, std::u16string& text,
                    const MessageBoxFn& showMessage);

// Splits a text into the test word table: the first word is cut at spaces
// only, the others at " .,;:!?\r\n".
std::vector<TestWord> Mode4_ParseSampleText(const std::u16string& text);

// Current directory + "\EN\Tests\BOR_Amendment_I.txt", "\FR\Tests\Sample.txt"
// or "\RU\Tests\Sample.txt" (English for any other language value).
std::u16string DefaultSampleTextPath(int language);
// Current directory + "\<EN|FR|RU>\Tests": where the Open dialog starts.
std::u16string SampleTextsFolder(int language);

// Installing a loaded text as the test, loading on entry to the test screen
// and File/Open are the test flow's (typingtest/test_flow.h).
