/*
 * Plans and runs an installation against an InstallTarget, and turns the unattended command line
 * into the same InstallChoice the dialog fills. App_Install checks the destination first, then
 * drives one Installation object: trainer, settings, each chosen language's folders and files, the
 * shared files and the uninstaller. It keeps the relative path of every file actually written, and
 * Record digests those paths and merges in unchanged entries of an earlier record before the
 * shortcut and the registration. The payload tables are built once, at static initialisation, from
 * payload.def through X-macros. A failed payload, settings, record, shortcut or registration step
 * goes into InstallReport::failed and marks the report Incomplete; the run carries on.
 */
#include "install/install_plan.h"

#include <algorithm>

#include "base/languages.h"
#include "install/install_record.h"
#include "kw_config.h"
#include "settings/canonical.h"

// KW_VERSION_SHORT must expand to a plain string literal. Adjacent-literal concatenation then
// gives the whole caption the u prefix.
const char16_t kSetupCaption[] = u"Keywright " KW_VERSION_SHORT " Setup";
const char16_t kFindResourceFailed[] = u"FindResource failed!";
const char16_t kLoadResourceFailed[] = u"LoadResource failed!";
const char16_t kShortcutStep[] = u"the Start menu shortcut";
const char16_t kRegistrationStep[] = u"the uninstall registration";

namespace {

// The payload rows of one language, in resource order.
std::vector<PayloadFile> PayloadOf(const char16_t* code) {
  // One payload.def line after expansion. language is the code the row belongs to, empty for
  // shared rows; folder is relative to the destination.
  struct Row {
    int resource;
    const char16_t* language;
    const char16_t* folder;
    const char16_t* name;
  };
// The trainer and uninstaller lines expand to nothing here, so kRows holds only language and
// shared files. The header turns those two lines into kTrainerResource and kUninstallerResource
// instead.
#define KW_TRAINER_PAYLOAD(number, name)
#define KW_UNINSTALLER_PAYLOAD(number, name)
// A language row's folder is built by literal concatenation of its code, a backslash and its
// subfolder: language "EN" with sub "Tests" gives folder EN\Tests.
#define KW_PAYLOAD(number, language, sub, name) {number, u##language, u##language u"\\" u##sub, u##name},
#define KW_SHARED_PAYLOAD(number, folder, name) {number, u"", u##folder, u##name},
  static const Row kRows[] = {
#include "install/payload.def"
  };
#undef KW_SHARED_PAYLOAD
#undef KW_PAYLOAD
#undef KW_UNINSTALLER_PAYLOAD
#undef KW_TRAINER_PAYLOAD
  // Exact match on the code, keeping payload.def order, which is the order the files are later
  // written. The empty code selects the shared rows.
  std::vector<PayloadFile> files;
  for (const Row& row : kRows)
    if (std::u16string(row.language) == code) files.push_back({row.resource, row.folder, row.name});
  return files;
}

// kRows is a function-local static, so it is initialised on the first PayloadOf call and ready for
// each of these namespace-scope lists.
const std::vector<PayloadFile> kEnglish = PayloadOf(u"EN");
const std::vector<PayloadFile> kFrench = PayloadOf(u"FR");
const std::vector<PayloadFile> kRussian = PayloadOf(u"RU");
const std::vector<PayloadFile> kNone;
const std::vector<PayloadFile> kShared = PayloadOf(u"");

// Looks the number up in kLanguageTable. It returns nullptr for a number with no row, and Language
// then skips that language entirely, folders included.
const char16_t* LanguageCode(int language) {
  for (const LanguageRow& row : kLanguageTable)
    if (row.language == language) return row.code;
  return nullptr;
}

// Holds one run's destination and the relative paths actually written. Record builds the
// installation record from that list alone, so a file written without going through Payload or
// Settings would not be recorded.
class Installation {
 public:
  Installation(InstallTarget& target, InstallReport& report, const std::u16string& destination)
      : target_(target), report_(report), destination_(destination) {}

  void Folder(const std::u16string& path) {
    // Failures here are not fatal: the files below it report themselves.
    target_.MakeFolder(path);
  }

  // Only a Written outcome enters written_, and so the record. NotFound and LoadFailed first tell
  // the user through the target. Every non-Written outcome, WriteFailed included, reaches the
  // report as the full path.
  void Payload(int resource, const std::u16string& relative) {
    const std::u16string path = JoinPath(destination_, relative);
    const WriteOutcome outcome = target_.WritePayload(resource, path);
    if (outcome == WriteOutcome::Written) {
      written_.push_back(relative);
      return;
    }
    if (outcome == WriteOutcome::NotFound) target_.ReportPayloadProblem(kFindResourceFailed);
    if (outcome == WriteOutcome::LoadFailed) target_.ReportPayloadProblem(kLoadResourceFailed);
    Fail(path);
  }

  // The settings file always sits at the destination root as Settings.xml and is recorded like any
  // payload file.
  void Settings(const std::string& bytes) {
    const std::u16string path = JoinPath(destination_, u"Settings.xml");
    if (target_.WriteSettings(path, bytes))
      written_.push_back(u"Settings.xml");
    else
      Fail(path);
  }

  // Creates the language root and its three subfolders before any of its files, so each file's
  // folder has been attempted first. A number that appears twice in the choice is installed twice
  // and listed twice in written_.
  void Language(int language) {
    const char16_t* code = LanguageCode(language);
    if (!code) return;
    const std::u16string root = JoinPath(destination_, code);
    Folder(root);
    Folder(JoinPath(root, u"Tests"));
    Folder(JoinPath(root, u"Training Words"));
    Folder(JoinPath(root, u"Lessons"));
    for (const PayloadFile& f : LanguagePayload(language)) Payload(f.resource, JoinPath(f.folder, f.name));
  }

  // The folders and files every installation has (the learner's own
  // layouts' folder with its example).
  void Shared() {
    // Folders already created in this call, so a folder shared by several files is made only once;
    // the match is an exact string comparison.
    std::vector<std::u16string> made;
    for (const PayloadFile& f : SharedPayload()) {
      if (std::find(made.begin(), made.end(), f.folder) == made.end()) {
        Folder(JoinPath(destination_, f.folder));
        made.push_back(f.folder);
      }
      Payload(f.resource, JoinPath(f.folder, f.name));
    }
  }

  // The files written now, and those of an earlier installation that are
  // still as it wrote them (a language installed then and not now).
  void Record() {
    // Each written file is read back as it is now. A file Digest cannot read is left out of the
    // record without failing the step.
    std::vector<RecordedFile> files;
    for (const std::u16string& relative : written_) {
      RecordedFile f;
      f.path = relative;
      if (target_.Digest(JoinPath(destination_, relative), f.size, f.sha256)) files.push_back(f);
    }
    const std::u16string path = JoinPath(destination_, kInstallRecordFile);
    std::string earlierBytes;
    std::vector<RecordedFile> earlier;
    // An absent or unparsable earlier record contributes nothing.
    if (target_.ReadRecord(path, earlierBytes) && ParseInstallRecord(earlierBytes, earlier)) {
      for (const RecordedFile& e : earlier) {
        bool rewritten = false;
        // An earlier entry rewritten in this run is already in files with its new digest, so it is
        // not added a second time; SameRelativePath decides the match.
        for (const std::u16string& w : written_) rewritten = rewritten || SameRelativePath(w, e.path);
        RecordedFile now;
        // An earlier file is kept only while it exists with exactly the recorded size and SHA-256.
        // A file changed since then drops out of the record.
        if (!rewritten && target_.Digest(JoinPath(destination_, e.path), now.size, now.sha256) &&
            now.size == e.size && now.sha256 == e.sha256)
          files.push_back(e);
      }
    }
    // The sum covers only the listed files; the record itself is written afterwards and is not
    // counted.
    for (const RecordedFile& f : files) report_.installedBytes += f.size;
    if (!target_.WriteRecord(path, ComposeInstallRecord(files))) Fail(path);
  }

  // Takes file paths and the step names kShortcutStep and kRegistrationStep alike; failed keeps
  // the order in which failures happened.
  void Fail(const std::u16string& path) {
    report_.status = InstallStatus::Incomplete;
    report_.failed.push_back(path);
  }

 private:
  InstallTarget& target_;
  InstallReport& report_;
  std::u16string destination_;
  std::vector<std::u16string> written_;  // relative paths
};

}  // namespace

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  if (folder.back() == u'\\') return folder + name;
  return folder + u"\\" + name;
}

const std::vector<PayloadFile>& LanguagePayload(int language) {
  switch (language) {
    case 1: return kEnglish;
    case 2: return kFrench;
    case 3: return kRussian;
    default: return kNone;
  }
}

const std::vector<PayloadFile>& SharedPayload() { return kShared; }

// The trainer row is added by hand with an empty folder because kRows leaves it out; the
// uninstaller is not added at all.
std::vector<PayloadFile> AllPayload() {
  std::vector<PayloadFile> all = {{kTrainerResource, u"", u"KWP.exe"}};
  for (int language = 1; language <= 3; ++language) {
    const auto& files = LanguagePayload(language);
    all.insert(all.end(), files.begin(), files.end());
  }
  all.insert(all.end(), kShared.begin(), kShared.end());
  return all;
}

const char16_t* LanguageName(int language) {
  switch (language) {
    case 1: return u"English";
    case 2: return u"French";
    case 3: return u"Russian";
    default: return u"";
  }
}

std::vector<int> AdditionalLanguages(int defaultLanguage) {
  switch (defaultLanguage) {
    case 1: return {2, 3};
    case 2: return {1, 3};
    case 3: return {1, 2};
    default: return {};
  }
}

// installed is indexed by language number, slot 0 unused, and numbers outside 1..3 are ignored. A
// choice with no default still gets language 1 in the document, but with no language marked
// installed.
std::string SettingsForChoice(const InstallChoice& choice) {
  CanonicalSettingsOptions o;
  o.defaultLanguage = (choice.defaultLanguage >= 1 && choice.defaultLanguage <= 3)
                          ? choice.defaultLanguage : 1;
  bool installed[4] = {false, false, false, false};
  if (choice.defaultLanguage >= 1 && choice.defaultLanguage <= 3)
    installed[choice.defaultLanguage] = true;
  for (int language : choice.checked)
    if (language >= 1 && language <= 3) installed[language] = true;
  o.englishInstalled = installed[1];
  o.frenchInstalled = installed[2];
  o.russianInstalled = installed[3];
  return ComposeCanonicalSettings(o);
}

// report is filled through the reference that run holds. Record must follow every write, and
// Register receives the byte total that Record summed.
InstallReport App_Install(const InstallChoice& choice, InstallTarget& target) {
  InstallReport report;
  // A folder that cannot be created means nothing else may be written:
  // every later file would land nowhere or somewhere unintended.
  if (choice.destination.empty() || !target.MakeFolder(choice.destination)) {
    report.status = InstallStatus::DestinationFailed;
    report.failed.push_back(choice.destination);
    return report;
  }
  Installation run(target, report, choice.destination);
  run.Payload(kTrainerResource, u"KWP.exe");
  run.Settings(SettingsForChoice(choice));
  run.Language(choice.defaultLanguage);
  for (int language : choice.checked) run.Language(language);
  run.Shared();
  run.Payload(kUninstallerResource, kUninstallerFile);
  run.Record();
  // The shortcut and the registration are tried even after failed files. Their failures are
  // reported by step name, not by path.
  if (choice.shortcut && !target.AddShortcut(choice.destination)) run.Fail(kShortcutStep);
  if (!target.Register(choice.destination, report.installedBytes)) run.Fail(kRegistrationStep);
  return report;
}

// For Incomplete, the text gives the count and only the first failed path, e.g. two failures give
// "...: 2 files could not be written (<first path>). Open destination folder?". The final return
// covers a status value outside the three cases.
std::u16string FinishMessage(const InstallReport& report) {
  switch (report.status) {
    case InstallStatus::Complete:
      return u"Keywright has been installed successfully. Open destination folder?";
    case InstallStatus::Incomplete: {
      const std::string count = std::to_string(report.failed.size());
      std::u16string text = u"The installation is incomplete: ";
      text += std::u16string(count.begin(), count.end());
      text += report.failed.size() == 1 ? u" file could not be written" : u" files could not be written";
      if (!report.failed.empty()) text += u" (" + report.failed.front() + u")";
      text += u". Open destination folder?";
      return text;
    }
    case InstallStatus::DestinationFailed:
      return u"The destination folder could not be created. Nothing has been installed.";
  }
  return std::u16string();
}

// Length 3 stands for a drive root such as E:\, which already ends with a backslash. Any other
// pick gets one added, even if it already ends with one.
std::u16string DestinationFromBrowse(const std::u16string& picked) {
  if (picked.size() == 3) return picked + u"KWP";
  return picked + u"\\KWP";
}

namespace {

// Folds ASCII a to z only; every other character passes through unchanged.
std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

// Accepts the two-letter code or the full name in any letter case; 0 means unknown.
int LanguageFromCode(const std::u16string& code) {
  const std::u16string c = Upper(code);
  if (c == u"EN" || c == u"ENGLISH") return 1;
  if (c == u"FR" || c == u"FRENCH") return 2;
  if (c == u"RU" || c == u"RUSSIAN") return 3;
  return 0;
}

}  // namespace

bool SplitSetupArguments(const std::u16string& line, std::vector<std::u16string>& args) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    if (i >= line.size()) break;
    // An unquoted /D= ends the split. Everything up to the line's end, trailing blanks trimmed,
    // becomes one argument, so options written after it become part of the path. A /D= followed by
    // a quote is split like any other argument.
    if (Upper(line.substr(i, 3)) == u"/D=" && (i + 3 >= line.size() || line[i + 3] != u'"')) {
      std::u16string rest = line.substr(i);
      while (!rest.empty() && (rest.back() == u' ' || rest.back() == u'\t')) rest.pop_back();
      args.push_back(rest);
      return true;
    }
    // Quotes toggle grouping anywhere in an argument and are dropped, e.g. /d="D:\My Apps\KWP"
    // becomes /d=D:\My Apps\KWP.
    std::u16string arg;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char16_t c = line[i];
      if (c == u'"') {
        quoted = !quoted;
      } else if (!quoted && (c == u' ' || c == u'\t')) {
        break;
      } else {
        arg.push_back(c);
      }
    }
    // An unterminated quote fails the whole split, but the arguments before it stay in args and
    // are still parsed by the caller.
    if (quoted) return false;
    args.push_back(arg);
  }
  return true;
}

// Defaults are English and defaultDestination. A bad argument clears valid without stopping the
// parse, so later options still apply; error keeps only the first reason.
SilentOptions ParseSetupCommandLine(const std::u16string& line,
                                        const std::u16string& defaultDestination) {
  SilentOptions o;
  o.choice.defaultLanguage = 1;
  o.choice.destination = defaultDestination;
  auto fail = [&](const std::u16string& why) {
    o.valid = false;
    if (o.error.empty()) o.error = why;
  };
  std::vector<std::u16string> args;
  if (!SplitSetupArguments(line, args)) fail(u"unterminated quote");
  std::vector<int> added;
  for (const std::u16string& arg : args) {
    const std::u16string upper = Upper(arg);
    if (upper == u"/S") {
      o.silent = true;
    } else if (upper == u"/NOSHORTCUT") {
      o.choice.shortcut = false;
    } else if (upper.compare(0, 3, u"/D=") == 0) {
      // /D= with nothing after it leaves the destination empty and marks the line invalid.
      o.choice.destination = arg.substr(3);
      if (o.choice.destination.empty()) fail(u"/D= needs a folder");
    } else if (upper.compare(0, 6, u"/LANG=") == 0) {
      const int language = LanguageFromCode(arg.substr(6));
      if (!language) fail(u"unknown language in " + arg);
      else o.choice.defaultLanguage = language;
    } else if (upper.compare(0, 5, u"/ADD=") == 0) {
      const std::u16string list = arg.substr(5);
      size_t pos = 0;
      // The test pos <= size lets the last piece through. Empty pieces from doubled or trailing
      // commas are skipped. An unknown piece fails without dropping the others: /ADD=FR,XX still
      // adds French.
      while (pos <= list.size()) {
        size_t comma = list.find(u',', pos);
        if (comma == std::u16string::npos) comma = list.size();
        const std::u16string code = list.substr(pos, comma - pos);
        if (!code.empty()) {
          const int language = LanguageFromCode(code);
          if (!language) fail(u"unknown language in " + arg);
          else added.push_back(language);
        }
        pos = comma + 1;
      }
    } else {
      fail(u"unknown option " + arg);
    }
  }
  // Additional languages in list order, the default language left out.
  for (int language : AdditionalLanguages(o.choice.defaultLanguage))
    for (int a : added)
      if (a == language) {
        // The outer loop walks the offered list, not added, so duplicates collapse and the default
        // drops out. /LANG=FR /ADD=RU,EN gives {1, 3}.
        o.choice.checked.push_back(language);
        break;
      }
  return o;
}
