/*
 * Keeps the language choice in the settings under one key, resolves it to "ru" or "en", and
 * installs the matching translators. Installed() holds one process-wide Translators whose program
 * translation also serves the engine's texts through SetTranslator(TranslateEngineText).
 * InstallLanguage removes the previous translators before it loads the new ones, so only one set
 * is ever installed.
 */
#include "ui/language.h"

#include "core/text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace rsbn {

namespace {

const QString kLanguageKey = QStringLiteral("Language");

// The translators in use; replaced as a whole when the language changes.
struct Translators {
  QString Language = QStringLiteral("ru");
  std::unique_ptr<QTranslator> Program;
  std::unique_ptr<QTranslator> Qt;
};

// A function-local static: it is created on first use and lives until the program ends.
Translators& Installed() {
  static Translators installed;
  return installed;
}

// The engine's messages in the installed language; the English source where the
// translation has no text for one.
std::string TranslateEngineText(const char* context, const char* source) {
  const QTranslator* program = Installed().Program.get();
  // A null program translator, as after an empty language or a translation that failed to load,
  // also falls back to the source.
  const QString text = program ? program->translate(context, source) : QString();
  return text.isEmpty() ? std::string(source) : text.toStdString();
}

}  // namespace

LanguageChoice ReadLanguageChoice(const QSettings& settings) {
  // Any stored value other than exactly "ru" or "en", a missing key included, reads as System.
  const QString value = settings.value(kLanguageKey).toString();
  if (value == QLatin1String("ru")) return LanguageChoice::Russian;
  if (value == QLatin1String("en")) return LanguageChoice::English;
  return LanguageChoice::System;
}

void WriteLanguageChoice(QSettings& settings, LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::System:
      // System removes the key instead of storing a value, so reading it back yields System.
      settings.remove(kLanguageKey);
      break;
    case LanguageChoice::Russian:
      settings.setValue(kLanguageKey, QStringLiteral("ru"));
      break;
    case LanguageChoice::English:
      settings.setValue(kLanguageKey, QStringLiteral("en"));
      break;
  }
}

QString ResolveLanguage(LanguageChoice choice, const QLocale& system) {
  switch (choice) {
    case LanguageChoice::Russian:
      return QStringLiteral("ru");
    case LanguageChoice::English:
      return QStringLiteral("en");
    case LanguageChoice::System:
      break;
  }
  const QStringList languages = system.uiLanguages();
  // With no user-interface languages, the locale's name is used. "ru-RU" and "ru_RU" give "ru";
  // "en-US" and "uk-UA" give "en".
  const QString first = languages.isEmpty() ? system.name() : languages.first();
  return first.startsWith(QLatin1String("ru"), Qt::CaseInsensitive) ? QStringLiteral("ru")
                                                                    : QStringLiteral("en");
}

void InstallLanguage(const QString& language) {
  Translators& installed = Installed();
  // The engine hook is detached first and reattached only at the end, so engine texts do not pass
  // through translators while they are being replaced.
  SetTranslator(nullptr);
  for (std::unique_ptr<QTranslator>* t : {&installed.Program, &installed.Qt})
    if (*t) {
      // Translators are removed from the application only when one exists, matching how they are
      // installed below.
      if (QCoreApplication::instance()) QCoreApplication::removeTranslator(t->get());
      t->reset();
    }

  // An empty language records "ru" but returns before loading anything and without reattaching the
  // engine hook, so every text shows its source.
  installed.Language = language.isEmpty() ? QStringLiteral("ru") : language;
  if (language.isEmpty()) return;
  auto program = std::make_unique<QTranslator>();
  // A translation that fails to load is dropped: Program stays null, and those texts keep their
  // sources.
  if (program->load(QStringLiteral(":/i18n/rsbn_%1.qm").arg(language))) {
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(program.get());
    installed.Program = std::move(program);
  }
  // English gets no Qt translation, since Qt's own texts are already English.
  if (language != QLatin1String("en")) {
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_%1").arg(language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      if (QCoreApplication::instance()) QCoreApplication::installTranslator(qt.get());
      installed.Qt = std::move(qt);
    }
  }
  SetTranslator(&TranslateEngineText);
}

QString InstalledLanguage() { return Installed().Language; }

}  // namespace rsbn
