// The word-list screens (hands apart, hands crossing): a typing area between the left
// and the right word list, judged against both lists.
#pragma once

#include "drill/judge.h"
#include "windows/screen_win.h"
#include "windows/side_lists_win.h"

class WordListScreen : public Screen {
 public:
  WordListScreen(MainFrame& frame, int mode);

  int StartWidth() const override;
  int WindowHeight() const override;
  int LogoBase(bool expanded) const override;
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

  ListBoxSideLists lists_;
  WordListJudge judge_;
};

// Words of the left hand alone and of the right hand alone.
class HandsScreen : public WordListScreen {
 public:
  HandsScreen(MainFrame& frame, int mode) : WordListScreen(frame, mode) {}
  // The widest start of all: the window is narrowed to the screen once built.
  int StartWidth() const override;
};

// Words that run from the left hand to the right one, and back.
class CrossingScreen : public WordListScreen {
 public:
  CrossingScreen(MainFrame& frame, int mode) : WordListScreen(frame, mode) {}
};
