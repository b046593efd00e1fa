// The line-based settings dialect of "Settings.xml" (also used by the logo
// update file): one element per line, found by its opening tag.
//
// Lines are read as a text-mode read sees them: LF ends a line and a CR right
// before it is part of the line end; any other CR is an ordinary character.
// Lines of any length are read and kept whole (the trainer itself writes
// Sample_Test_* lines of more than 259 characters for long paths), so a long
// line never hides the keys after it, and a rewrite copies it unchanged.
#pragma once

#include <string>

// Value of key in the file at path (8-bit text); empty when the file cannot
// be opened or holds no line with the key's opening tag. Stateless.
// Traces "App_XMLReadValue Entered/Exited" while Debug is exactly 1, never for
// the key "Debug" itself.
std::string App_XMLReadValue(const std::string& name, const std::u16string& path);

// Replaces the value of key in "Settings.xml" of the current directory and
// rewrites the file; a key that is not in the file is not added, a missing
// file is created empty. The new content replaces the old in one step (a
// temporary file beside it), so an interrupted save leaves the old or the new
// file. Traces "App_XMLWriteValue Entered/Exited" whenever Debug is not 0.
void App_XMLWriteValue(const std::string& name, const std::string& value);

// Current directory + "\Settings.xml".
std::u16string SettingsPath();

// The two halves of the above on bytes already in memory, without file
// access or trace lines.
//
// XMLFindValue: the value of the last line that contains "<name>". The cut
// goes by lengths only: after the leading spaces are removed (T, length n),
// the value is T from position k = name length + 2, n - 2k - 1 characters
// long, or all of T after k when that count is negative.
std::string XMLFindValue(const std::string& name, const std::string& content);
// XMLReplaceValue: content rewritten with every line ended by CR LF; all
// lines holding "<name>" collapse into one "<name>value</name>" line at the
// place of the first, indented by the leading spaces of the last. The result
// ends with a line end exactly when content did.
std::string XMLReplaceValue(const std::string& content, const std::string& name,
                                const std::string& value);
