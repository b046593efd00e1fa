// The word-list screens of modes 1 and 2: a typing area between the left
// and the right word list, judged against both lists.
#pragma once

#include "drill/judge.h"
#include "windows/screen_win.h"
#include "windows/side_lists_win.h"

class WordListScreen : public Screen {
 public:
  WordListScreen(MainFrame& frame, int mode);

  int Mode() const override { return mode_; }
  void SizeWindow() override;
  void Build() override;
  void Destroy() override;
  void Relabel(int language) override;
  void OnLanguageSwitched(int language) override;
  KeystrokeJudge* Judge() override { return &judge_; }

  // The two list boxes as the judge searches them.
  ListBoxSideLists& SideLists() { return lists_; }

 private:
  // Both lists filled for the language, repainted once.
  void LoadLists(int language);

  const int mode_;
  ListBoxSideLists lists_;
  WordListJudge judge_;
};

// Mode 1: words of the left hand alone and of the right hand alone.
class HandsScreen : public WordListScreen {
 public:
  explicit HandsScreen(MainFrame& frame);
};

// Mode 2: words that run from the left hand to the right one, and back.
class CrossingScreen : public WordListScreen {
 public:
  explicit CrossingScreen(MainFrame& frame);
};
