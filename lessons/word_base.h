// Placeholder until the word base reader lands.
#pragma once
#include <string>
#include <vector>
bool Lessons_ParseWordList(const std::string& bytes, std::vector<std::u16string>& lines);
