// The custom-words screen: a typing area above a list view of the
// custom words with their statistics, judged against the custom word table.
#pragma once

#include "base/languages.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "windows/custom_list_win.h"
#include "windows/screen_win.h"

class CustomWordsScreen : public Screen {
 public:
  CustomWordsScreen(MainFrame& frame, int mode);

  int StartWidth() const override;
  // As high as the compact test screen (the layout set's height).
  int WindowHeight() const override;
  int LogoBase(bool expanded) const override;
  void BeforeTeardown() override;
  void SizeWindow() override;
  void Build() override;
  void Destroy() override;
  void Relabel(int language) override;
  void OnLanguageSwitched(int language) override;
  void OnDpiChanged(int fromDpi, int toDpi) override;
  LRESULT OnNotify(NMHDR* header) override;
  KeystrokeJudge* Judge() override { return &judge_; }

  // The custom word list the screen shows and its judge works on.
  CustomWordList& List() { return list_; }
  // The list view's rows as the list changes them (for tests).
  ListViewRows& Rows() { return rows_; }

 private:
  HWND ListView() const;
  // The list's rows filled from the custom list of the language, repainted once.
  void LoadList(int language);
  LRESULT OnListKey(const NMLVKEYDOWN& key);

  ListViewRows rows_;
  CustomWordList list_;
  CustomWordsJudge judge_;
};
