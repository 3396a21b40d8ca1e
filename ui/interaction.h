// What the windows ask of the user and the desktop: file names, messages, the one
// question, modal dialogs, the print dialog and documents to open. Tests put their own in its place
// so that nothing blocks.
#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace rsbn {

struct FileReport;

// The main window's caption, which its message boxes carry as well.
QString ProgramCaption();

class Interaction {
 public:
  enum class SaveAnswer { Save, Discard, Cancel };

  virtual ~Interaction() = default;
  // An empty name when the user cancels. `filter` is in Qt's notation: "Text (*.ext)".
  virtual QString OpenFileName(QWidget* parent, const QString& filter);
  // `proposed`: the name the dialog offers (empty: none). A name typed without an
  // extension gets the filter's, and the dialog asks before an existing file is replaced.
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& proposed);
  // The same with several filters ("A (*.a);;B (*.b)"): `chosenFilter` receives the one
  // the user left selected, and a name typed without an extension gets that filter's.
  virtual QString SaveFileNameAndFilter(QWidget* parent, const QString& filters,
                                        const QString& proposed, QString& chosenFilter);
  virtual void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
  // Closing the window, or opening another route, with a changed route: save it first, drop
  // it, or keep it.
  virtual SaveAnswer AskSaveChanges(QWidget* parent);
  // Shows a dialog modally; returns its result (QDialog::Accepted or Rejected).
  virtual int RunModal(QDialog& dialog);
  // The print dialog: the user chooses the printer, the paper and its orientation, which
  // `printer` then holds. False when the user cancels.
  virtual bool RunPrintDialog(QWidget* parent, QPrinter& printer);
  // Opens a document with the desktop's application for it; the outcome is not examined.
  virtual void OpenDocument(const QString& path);
};

// Shows what a file's report says, once: a warning when the work was done with parts of
// the file skipped, an error when it failed; nothing for a clean report.
void ShowFileReport(Interaction& ask, QWidget* parent, const FileReport& report);

}  // namespace rsbn
