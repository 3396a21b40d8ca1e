/*
 * Default Interaction that uses real Qt dialogs, message boxes, the print dialog and desktop
 * services, each blocking until the user answers. SaveFileName goes through SaveFileNameAndFilter
 * and drops the chosen filter. ShowFileReport picks the message icon from the report's state.
 */
#include "ui/interaction.h"

#include "core/diagnostic.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace rsbn {

QString ProgramCaption() {
  return QCoreApplication::translate("Interaction", "Расчёт пути по РСБН");
}

QString Interaction::OpenFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, {}, {}, filter);
}

namespace {

// "Text (*.ext)": the extension a name typed without one gets.
QString FilterExtension(const QString& filter) {
  // Takes the first "*.ext" in the filter: "Routes (*.rpl *.txt)" yields "rpl". A filter without
  // one yields an empty text, so no suffix is added to a typed name.
  static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
  const QRegularExpressionMatch m = extension.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString Interaction::SaveFileName(QWidget* parent, const QString& filter, const QString& proposed) {
  QString chosen;
  return SaveFileNameAndFilter(parent, filter, proposed, chosen);
}

QString Interaction::SaveFileNameAndFilter(QWidget* parent, const QString& filters,
                                           const QString& proposed, QString& chosenFilter) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Each ";;"-separated part becomes one entry in the dialog's filter list.
  dialog.setNameFilters(filters.split(QStringLiteral(";;")));
  // The default suffix follows the filter selected when the dialog opens and, through the
  // connection below, every filter the user switches to, so a name typed without an extension gets
  // the extension of the filter in view.
  dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& f) { dialog.setDefaultSuffix(FilterExtension(f)); });
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  // A rejected dialog, or one accepted with no file, returns an empty name and leaves chosenFilter
  // unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

void Interaction::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, ProgramCaption(), text, QMessageBox::Ok, parent);
  box.exec();
}

Interaction::SaveAnswer Interaction::AskSaveChanges(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, ProgramCaption(),
                  QCoreApplication::translate("Interaction", "Маршрут изменён. Сохранить его?"),
                  QMessageBox::NoButton, parent);
  // Buttons are added by hand so that their texts can be translated and the result can be told
  // apart by pointer.
  QPushButton* save = box.addButton(QCoreApplication::translate("Interaction", "Сохранить"),
                                    QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QCoreApplication::translate("Interaction", "Не сохранять"),
                                       QMessageBox::DestructiveRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("Interaction", "Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::Discard;
  // Escape clicks the cancel button, and any outcome other than save or discard counts as Cancel.
  return SaveAnswer::Cancel;
}

int Interaction::RunModal(QDialog& dialog) { return dialog.exec(); }

bool Interaction::RunPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);  // the sheet prints whole
  return dialog.exec() == QDialog::Accepted;
}

void Interaction::OpenDocument(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ShowFileReport(Interaction& ask, QWidget* parent, const FileReport& report) {
  // An empty text means a clean report and shows nothing. When Ok() still holds, the work was done
  // despite skipped parts, hence a warning rather than a critical message.
  if (const std::string text = report.Text(); !text.empty())
    ask.ShowMessage(parent, report.Ok() ? QMessageBox::Warning : QMessageBox::Critical,
                    QString::fromStdString(text));
}

}  // namespace rsbn
