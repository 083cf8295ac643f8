#pragma once
// Plain stand-ins for the edit-file dialog's window, controls, input query, printer and the
// question window, with one event log so that tests can check the order of what happened.
#include "EditfileEnglish.h"
#include "Exceptions.h"
#include "Ync_frm_e.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QStringList>

#include <algorithm>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using TEventLog = std::vector<std::string>;

class TFakeTextBox : public IEditFileTextBox {
public:
  QString FText;
  qsizetype FSelStart = 0, FSelLength = 0;
  bool FModified = false;
  int Focused = 0;
  std::function<void()> OnChange;

  void Clear() override { Replace(QString()); }
  void SetText(const QString &text) override { Replace(text); }
  QString Text() const override { return FText; }
  qsizetype LineCount() const override { return Lines().size(); }
  QString Line(qsizetype index) const override { return Lines().value(index); }
  qsizetype SelStart() const override { return FSelStart; }
  void SetSelStart(qsizetype start) override {
    FSelStart = std::clamp<qsizetype>(start, 0, FText.size());
    FSelLength = 0;
  }
  qsizetype SelLength() const override { return FSelLength; }
  void SetSelLength(qsizetype length) override {
    FSelLength = std::clamp<qsizetype>(length, 0, FText.size() - FSelStart);
  }
  bool Modified() const override { return FModified; }
  void SetModified(bool modified) override { FModified = modified; }
  void SetFocus() override { ++Focused; }

  // The user types over the selection.
  void Type(const QString &text) {
    const qsizetype at = FSelStart;
    FText.replace(at, FSelLength, text);
    FSelStart = at + text.size();
    FSelLength = 0;
    FModified = true;
    if (OnChange) OnChange();
  }
  // The user selects everything and replaces it.
  void TypeOverAll(const QString &text) {
    FSelStart = 0;
    FSelLength = FText.size();
    Type(text);
  }

private:
  // The program's replacement: notified, the modified flag left alone.
  void Replace(const QString &text) {
    FText = text;
    FSelStart = FSelLength = 0;
    if (OnChange) OnChange();
  }
  // Lines without wrapping; the empty line after a final line end does not count. Kept
  // between calls while the text stays the same, so printing a long text stays linear.
  const QStringList &Lines() const {
    if (FLinesOf != FText || FText.isEmpty()) {
      FLinesOf = FText;
      FLines = FText.isEmpty() ? QStringList() : FText.split(QStringLiteral("\r\n"));
      if (FLines.size() > 1 && FLines.back().isEmpty()) FLines.removeLast();
    }
    return FLines;
  }
  mutable QString FLinesOf;
  mutable QStringList FLines;
};

class TFakeButton : public IEditFileButton {
public:
  TFakeButton(bool visible, bool enabled, int modalResult)
      : FVisible(visible), FEnabled(enabled), FModalResult(modalResult) {}
  bool Visible() const override { return FVisible; }
  void SetVisible(bool visible) override { FVisible = visible; }
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool enabled) override { FEnabled = enabled; }
  int ModalResult() const override { return FModalResult; }
  void SetModalResult(int result) override { FModalResult = result; }

  bool FVisible, FEnabled;
  int FModalResult;
};

class TFakeTitle : public IEditFileTitle {
public:
  void SetVisible(bool visible) override { FVisible = visible; }
  void SetText(const QString &text) override { FText = text; }
  bool FVisible = true;
  QString FText;
};

// The dialog window: ShowModal plays the user's session, which ends the dialog through the
// form's close requests. Errors of the logic are caught and kept here, as the window's guard
// shows them.
class TFakeDialog : public IEditFileWindow {
public:
  explicit TFakeDialog(TEventLog &log) : FLog(log) {}
  TEditFileForm *Form = nullptr;
  std::function<void()> Session;
  QString Caption;
  int Shows = 0;
  bool Maximized = false;
  std::vector<QString> Errors;

  void SetCaption(const QString &caption) override { Caption = caption; }
  int ShowModal() override {
    ++Shows;
    FOpen = true;
    FModalResult = FEndedWith = mrNone;
    Form->FormShow();
    if (Session) Session();
    EXPECT_FALSE(FOpen) << "the session ended without closing the dialog";
    FOpen = false;
    return FEndedWith;
  }
  void EndModal(int result) override {
    EXPECT_TRUE(FOpen) << "closing a dialog that is not shown";
    FOpen = false;
    FEndedWith = result;
  }
  int ModalResult() const override { return FModalResult; }
  void SetModalResult(int result) override { FModalResult = result; }
  void Restore() override {
    FLog.push_back(Maximized ? "restore" : "restore (normal already)");
    Maximized = false;
  }
  void BringToFront() override { FLog.push_back("front"); }
  bool Guarded(const std::function<void()> &action) override {
    try {
      action();
      return true;
    } catch (const Exception &error) {
      Errors.push_back(error.Message());
      return false;
    }
  }

  bool IsOpen() const { return FOpen; }

private:
  TEventLog &FLog;
  bool FOpen = false;
  int FModalResult = mrNone;
  int FEndedWith = mrNone;
};

class TFakeInputQuery : public IInputQuery {
public:
  struct TAnswer {
    bool Ok;
    QString Value;
  };
  std::deque<TAnswer> Answers;
  std::vector<QString> Shown;  // the value each query started with
  QString Caption, Prompt = QStringLiteral("<never asked>");

  bool Execute(const QString &caption, const QString &prompt, QString &value) override {
    Caption = caption;
    Prompt = prompt;
    Shown.push_back(value);
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected input query";
      return false;
    }
    const TAnswer answer = Answers.front();
    Answers.pop_front();
    if (answer.Ok) value = answer.Value;
    return answer.Ok;
  }
};

struct TPrintedJob {
  QString FontName;
  int FontPoints = 0;
  QStringList Lines;
  bool Closed = false;
};

class TFakePrinter : public ITextPrinter {
public:
  std::vector<TPrintedJob> Jobs;
  bool Installed = true;
  int Abandoned = 0;

  std::unique_ptr<ITextPrintJob> Rewrite() override {
    if (!Installed) throw EPrinterError(QStringLiteral("No printer is installed or selected"));
    Jobs.emplace_back();
    return std::make_unique<TJob>(*this, Jobs.size() - 1);
  }

private:
  class TJob : public ITextPrintJob {
  public:
    TJob(TFakePrinter &printer, size_t index) : FPrinter(printer), FIndex(index) {}
    ~TJob() override {
      if (!Job().Closed) ++FPrinter.Abandoned;
    }
    void SetFont(const QString &name, int points) override {
      Job().FontName = name;
      Job().FontPoints = points;
    }
    void WriteLine(const QString &line) override { Job().Lines.append(line); }
    void Close() override { Job().Closed = true; }

  private:
    TPrintedJob &Job() { return FPrinter.Jobs[FIndex]; }
    TFakePrinter &FPrinter;
    size_t FIndex;
  };
};

// The question window: answers from a queue, logs each question.
class TFakeQuestion : public IYncWindow {
public:
  TFakeQuestion(TYNCForm &form, TEventLog &log, std::deque<int> &answers) : FForm(form), FLog(log), FAnswers(answers) {}
  void SetMessage(const QString &message) override { Message = message; }
  int ShowModal() override {
    FForm.FormShow();
    FLog.push_back("ask: " + Message.toStdString());
    if (FAnswers.empty()) {
      ADD_FAILURE() << "unexpected question";
      return mrCancel;
    }
    const int answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
  }
  void FocusYesButton() override { FLog.push_back("focus yes"); }
  QString Message;

private:
  TYNCForm &FForm;
  TEventLog &FLog;
  std::deque<int> &FAnswers;
};

// Installs the fake question window for the life of a test.
class TFakeQuestionInstall {
public:
  explicit TFakeQuestionInstall(TEventLog &log) {
    SetYncWindowFactory([this, &log](TYNCForm &form) {
      ++Created;
      return std::make_unique<TFakeQuestion>(form, log, Answers);
    });
  }
  ~TFakeQuestionInstall() {
    FreeYNCForm();
    SetYncWindowFactory(nullptr);
  }
  std::deque<int> Answers;  // the user's answers, in order
  int Created = 0;
};

// One edit-file dialog over fakes, in its design state.
struct TEditFileRig {
  TEventLog Log;
  TFakeQuestionInstall Question{Log};
  TFakeDialog Dialog{Log};
  TFakeTitle Title;
  TFakeTextBox Memo;
  TFakeButton Find{true, true, mrNone};
  TFakeButton FindNext{true, false, mrNone};
  TFakeButton Print{true, true, mrNone};
  TFakeButton Save{false, true, mrNone};
  TFakeButton Close{true, true, mrCancel};
  TFakeInputQuery Query;
  TFakePrinter Printer;
  TEditFileForm Form{{Dialog, Title, Memo, Find, FindNext, Print, Save, Close, Query, Printer}};

  TEditFileRig() {
    Dialog.Form = &Form;
    Memo.OnChange = [this] { Form.Memo1Change(); };
  }

  // Execute with the session the user plays while the dialog shows.
  int Run(const QString &fileName, const std::function<void()> &session, bool createIfMissing = true,
          const QString &title = QStringLiteral("Setup")) {
    Dialog.Session = session;
    return Form.Execute(QStringLiteral("Directories for PIC Data"), title, fileName, createIfMissing);
  }
  // The Close button and the close box, through the same calls the window makes.
  int ClickClose() { return Form.ButtonPressed(Close, nullptr); }
  int CloseBox() { return Form.CloseBoxPressed(); }
  bool Key(char16_t code) {
    return Dialog.Guarded([&] { Form.Memo1KeyPress(code); });
  }
};
