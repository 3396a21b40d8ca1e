#include "ui/RSBN.h"

#include "core/calculation.h"
#include "core/editfields.h"
#include "core/flightplan.h"
#include "core/format.h"
#include "core/routefile.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"
#include "ui/ChooseRSBN.h"
#include "ui/Options.h"
#include "ui/Wait.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace rsbn {
namespace {

constexpr int kStartupTickMs = 100;
constexpr const char* kLibraryFile = "RSBN.db";
constexpr const char* kHelpFile = "Velmarin.hlp";
const QString kCaption = QStringLiteral("Рсчет пути по РСБН");

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

enum class Picture { Plus, Minus, Up, Down };

// A button picture, black when enabled and grey when disabled, on a transparent ground.
QIcon ButtonIcon(Picture picture) {
  QIcon icon;
  for (const int size : {16, 32}) {
    for (const auto& [mode, colour] : {std::pair{QIcon::Normal, QColor(Qt::black)},
                                       std::pair{QIcon::Disabled, QColor(Qt::gray)}}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(size / 16.0, size / 16.0);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      switch (picture) {
        case Picture::Plus:
          painter.drawRect(QRectF(7, 2, 2, 12));
          painter.drawRect(QRectF(2, 7, 12, 2));
          break;
        case Picture::Minus:
          painter.drawRect(QRectF(2, 7, 12, 2));
          break;
        case Picture::Up:
          painter.drawPolygon(QPolygonF({{8, 3}, {14, 12}, {2, 12}}));
          break;
        case Picture::Down:
          painter.drawPolygon(QPolygonF({{2, 4}, {14, 4}, {8, 13}}));
          break;
      }
      painter.end();
      icon.addPixmap(pixmap, mode);
    }
  }
  return icon;
}

QFrame* VerticalLine(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Interaction with the user and the desktop

QString Interaction::OpenFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, {}, {}, filter);
}

QString Interaction::SaveFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, {}, {}, filter);
}

void Interaction::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kCaption, text, QMessageBox::Ok, parent);
  box.exec();
}

Interaction::SaveAnswer Interaction::AskSaveChanges(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, kCaption,
                  QStringLiteral("Маршрут изменён. Сохранить его?"), QMessageBox::NoButton, parent);
  QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::Discard;
  return SaveAnswer::Cancel;
}

int Interaction::RunModal(QDialog& dialog) { return dialog.exec(); }

void Interaction::OpenDocument(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ---------------------------------------------------------------------------------------
// The route table

TRouteGridModel::TRouteGridModel(const RouteList& route, QObject* parent)
    : QAbstractTableModel(parent), route_(route) {}

int TRouteGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RouteCount(route_);
}

int TRouteGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumnCount;
}

QVariant TRouteGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= RouteCount(route_)) return {};
  if (!filled_ && !written_.test(static_cast<std::size_t>(index.column()))) return QString();
  return FromCp1251(
      GridCell(route_.Points[static_cast<std::size_t>(index.row())], index.column(), settings_));
}

QVariant TRouteGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return FromCp1251(GridHeader(section));
}

Qt::ItemFlags TRouteGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TRouteGridModel::ShowStartRow() {
  beginResetModel();
  endResetModel();
}

void TRouteGridModel::Refresh(const DisplaySettings& settings) {
  beginResetModel();
  settings_ = settings;
  filled_ = true;
  endResetModel();
}

void TRouteGridModel::CellsChanged(int pointIndex, int firstColumn, int lastColumn) {
  if (pointIndex < 0 || pointIndex >= RouteCount(route_)) return;
  for (int c = firstColumn; c <= lastColumn; ++c) written_.set(static_cast<std::size_t>(c));
  emit dataChanged(index(pointIndex, firstColumn), index(pointIndex, lastColumn),
                   {Qt::DisplayRole});
}

// ---------------------------------------------------------------------------------------
// The main window

std::unique_ptr<TCalcRout> CreateWindows() {
  auto calcRout = std::make_unique<TCalcRout>();
  calcRout->SelectRSBN = new TSelectRSBN(calcRout.get());
  calcRout->WaitDlg = new TWaitDlg(calcRout.get());
  calcRout->OptionsDlg = new TOptionsDlg(calcRout.get());
  return calcRout;
}

TCalcRout::TCalcRout() : Ask(std::make_unique<Interaction>()) {
  setObjectName("CalcRout");
  setWindowTitle(kCaption);
  DecimalSeparator = RegionalDecimalSeparator();
  BuildMenu();
  BuildControls();
  SetKeyboardOrder();
  FormCreate();
  InitialSize();
}

void TCalcRout::InitialSize() {
  // Wide enough for every column of the table and high enough for a dozen rows, as far
  // as the screen allows.
  int columns = 0;
  for (int c = 0; c < kGridColumnCount; ++c) columns += Grid->columnWidth(c);
  const QMargins margins = centralWidget()->layout()->contentsMargins();
  const int width = columns + 2 * Grid->frameWidth() +
                    Grid->verticalScrollBar()->sizeHint().width() + margins.left() +
                    margins.right();
  const int height = sizeHint().height() + 6 * Grid->verticalHeader()->defaultSectionSize();
  const QSize screen = this->screen()->availableGeometry().size();
  resize(std::min(std::max(width, sizeHint().width()), screen.width()),
         std::min(height, screen.height()));
}

TCalcRout::~TCalcRout() {
  // Runs while the other windows, which belong to this one, still exist.
  try {
    FormDestroy();
  } catch (const std::exception& e) {
    qWarning("rsbn-route: %s", e.what());
  }
  // The model reads the route, which ends before the window's children do.
  Grid->setModel(nullptr);
  delete Model;
  Model = nullptr;
}

template <typename Action>
bool TCalcRout::Guarded(Action&& action) {
  QString message;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  Ask->ShowMessage(this, QMessageBox::Critical, message);
  return false;
}

template <typename Sender, typename Signal>
void TCalcRout::Wire(Sender* sender, Signal signal, void (TCalcRout::*handler)()) {
  connect(sender, signal, this,
          [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void TCalcRout::BuildMenu() {
  Options1 = menuBar()->addMenu(QStringLiteral("&Опции"));
  Options1->setObjectName("Options1");
  Print1 = Options1->addAction(QStringLiteral("&Печать"));
  Print1->setObjectName("Print1");
  Print1->setEnabled(false);
  Options2 = Options1->addAction(QStringLiteral("&Настройки"));
  Options2->setObjectName("Options2");
  SaveSheet1 = Options1->addAction(QStringLiteral("&Сохранить лист..."));
  SaveSheet1->setObjectName("SaveSheet1");
  SaveSheet1->setEnabled(false);  // until an export has built a sheet
  Help1 = menuBar()->addAction(QStringLiteral("&Справка"));
  Help1->setObjectName("Help1");
  Wire(Print1, &QAction::triggered, &TCalcRout::Print1Click);
  Wire(Options2, &QAction::triggered, &TCalcRout::Options2Click);
  Wire(SaveSheet1, &QAction::triggered, &TCalcRout::SaveSheet1Click);
  Wire(Help1, &QAction::triggered, &TCalcRout::Help1Click);
}

void TCalcRout::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  auto label = [](const QString& text, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
  };
  auto nameEdit = [](QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(static_cast<int>(kMaxNameLength));
    return e;
  };
  auto masked = [](const QString& mask, const QString& initial, QWidget* parent, const char* name) {
    auto* e = new TMaskEdit(mask, initial, parent);
    e->setObjectName(name);
    return e;
  };
  auto hemi = [](const QString& first, const QString& second, QWidget* parent, const char* name) {
    auto* h = new THemiBox(first, second, parent);
    h->setObjectName(name);
    return h;
  };
  auto button = [](const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  auto imageButton = [](Picture picture, const QString& tip, QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ButtonIcon(picture));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  };

  // "ППМ"
  GroupBox2 = new QGroupBox(QStringLiteral("ППМ"), central);
  GroupBox2->setObjectName("GroupBox2");
  Name = label(QStringLiteral("Name"), GroupBox2, "Name");
  WayName = nameEdit(GroupBox2, "WayName");
  Label7 = label(QStringLiteral("Частота"), GroupBox2, "Label7");
  Frenq = masked(kFrequencyMask, QStringLiteral("0000.00"), GroupBox2, "Frenq");
  Label1 = label(QStringLiteral("Широта"), GroupBox2, "Label1");
  WayLat = masked(kLatitudeMask, QStringLiteral("00 00.00"), GroupBox2, "WayLat");
  WayLatC = hemi(kNorth, kSouth, GroupBox2, "WayLatC");
  Label2 = label(QStringLiteral("Долгота"), GroupBox2, "Label2");
  WayLon = masked(kLongitudeMask, QStringLiteral("000 00.00"), GroupBox2, "WayLon");
  WayLonC = hemi(kEast, kWest, GroupBox2, "WayLonC");
  Label3 = label(QStringLiteral("Склонение"), GroupBox2, "Label3");
  WayMag = masked(kMagVarMask, QStringLiteral("+ 00.0"), GroupBox2, "WayMag");
  Name->setBuddy(WayName);
  Label7->setBuddy(Frenq);
  Label1->setBuddy(WayLat);
  Label2->setBuddy(WayLon);
  Label3->setBuddy(WayMag);

  auto* way = new QGridLayout(GroupBox2);
  way->addWidget(Name, 0, 0);
  way->addWidget(WayName, 0, 1, 1, 2);
  way->addWidget(Label7, 0, 3, Qt::AlignRight);
  way->addWidget(Frenq, 0, 4);
  way->addWidget(Label1, 1, 0);
  way->addWidget(WayLat, 1, 1);
  way->addWidget(WayLatC, 1, 2, Qt::AlignLeft);
  way->addWidget(Label3, 1, 3, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
  way->addWidget(Label2, 2, 0);
  way->addWidget(WayLon, 2, 1);
  way->addWidget(WayLonC, 2, 2, Qt::AlignLeft);
  way->addWidget(WayMag, 2, 3, 1, 2, Qt::AlignHCenter);
  way->setColumnStretch(2, 1);

  // "Маяк"
  GroupBox1 = new QGroupBox(QStringLiteral("Маяк"), central);
  GroupBox1->setObjectName("GroupBox1");
  Label4 = label(QStringLiteral("РСБН ID:"), GroupBox1, "Label4");
  RSBNName = nameEdit(GroupBox1, "RSBNName");
  Label8 = label(QStringLiteral("Канал"), GroupBox1, "Label8");
  Chanal = masked(kChannelMask, QStringLiteral("00"), GroupBox1, "Chanal");
  Label5 = label(QStringLiteral("Широта"), GroupBox1, "Label5");
  RSBNLat = masked(kLatitudeMask, QStringLiteral("00 00.00"), GroupBox1, "RSBNLat");
  RSBNLatC = hemi(kNorth, kSouth, GroupBox1, "RSBNLatC");
  Label6 = label(QStringLiteral("Долгота"), GroupBox1, "Label6");
  RSBNLon = masked(kLongitudeMask, QStringLiteral("000 00.00"), GroupBox1, "RSBNLon");
  RSBNLonC = hemi(kEast, kWest, GroupBox1, "RSBNLonC");
  fromLibrary = button(QStringLiteral("из библиотеки"), GroupBox1, "fromLibrary");
  AutoOne = button(QStringLiteral("ближайший"), GroupBox1, "AutoOne");
  Label4->setBuddy(RSBNName);
  Label8->setBuddy(Chanal);
  Label5->setBuddy(RSBNLat);
  Label6->setBuddy(RSBNLon);

  auto* beacon = new QGridLayout(GroupBox1);
  beacon->addWidget(Label4, 0, 0);
  beacon->addWidget(RSBNName, 0, 1, 1, 2);
  beacon->addWidget(Label8, 0, 3, Qt::AlignRight);
  beacon->addWidget(Chanal, 0, 4);
  beacon->addWidget(Label5, 1, 0);
  beacon->addWidget(RSBNLat, 1, 1);
  beacon->addWidget(RSBNLatC, 1, 2, Qt::AlignLeft);
  beacon->addWidget(fromLibrary, 1, 3, 1, 2);
  beacon->addWidget(Label6, 2, 0);
  beacon->addWidget(RSBNLon, 2, 1);
  beacon->addWidget(RSBNLonC, 2, 2, Qt::AlignLeft);
  beacon->addWidget(AutoOne, 2, 3, 1, 2);
  beacon->setColumnStretch(2, 1);

  // The route table.
  Model = new TRouteGridModel(Route, this);
  Grid = new QTableView(central);
  Grid->setObjectName("Grid");
  Grid->setModel(Model);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setWordWrap(false);
  Grid->setShowGrid(true);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid->horizontalHeader()->setHighlightSections(false);
  Grid->horizontalHeader()->setStretchLastSection(true);
  const QFontMetrics fm(Grid->font());
  Grid->verticalHeader()->setDefaultSectionSize(std::max(20, fm.height() + 6));
  // The widths suit a small font with digits 5 pixels wide; a larger font widens them in
  // proportion, and a header never starts cut off.
  const double scale = std::max(1.0, fm.horizontalAdvance(QStringLiteral("0000000000")) / 50.0);
  for (int c = 0; c < kGridColumnCount; ++c) {
    const int header = Grid->horizontalHeader()->sectionSizeHint(c);
    Grid->setColumnWidth(c, std::max(static_cast<int>(GridColumnWidth(c) * scale), header));
  }
  Grid->setMinimumHeight(Grid->verticalHeader()->defaultSectionSize() * 6);

  // The buttons under the table.
  AddBtn = imageButton(Picture::Plus, QStringLiteral("Добавить ППМ"), central, "AddBtn");
  DelBtn = imageButton(Picture::Minus, QStringLiteral("Удалить ППМ"), central, "DelBtn");
  UpBtn = imageButton(Picture::Up, QStringLiteral("Вверх"), central, "UpBtn");
  DownBtn = imageButton(Picture::Down, QStringLiteral("Вниз"), central, "DownBtn");
  Bevel1 = VerticalLine(central, "Bevel1");
  LoadBut = button(QStringLiteral("Загрузить"), central, "LoadBut");
  SaveBut = button(QStringLiteral("Сохранить"), central, "SaveBut");
  ImprtBut = button(QStringLiteral("Импорт"), central, "ImprtBut");
  ExportBut = button(QStringLiteral("Экспорт"), central, "ExportBut");
  Bevel2 = VerticalLine(central, "Bevel2");
  CalculateBut = button(QStringLiteral("Расчитать"), central, "CalculateBut");
  AutoAll = button(QStringLiteral("Автомат"), central, "AutoAll");

  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupBox2, 1);
  groups->addWidget(GroupBox1, 1);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{AddBtn, DelBtn, UpBtn, DownBtn})
    buttons->addWidget(w);
  buttons->addStretch(1);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Bevel1, LoadBut, SaveBut, ImprtBut, ExportBut, Bevel2})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(CalculateBut);
  buttons->addWidget(AutoAll);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(groups);
  layout->addWidget(Grid, 1);
  layout->addLayout(buttons);

  Wire(WayName, &QLineEdit::textEdited, &TCalcRout::WayNameChange);
  Wire(Frenq, &QLineEdit::textEdited, &TCalcRout::FrenqChange);
  Wire(WayLat, &QLineEdit::textEdited, &TCalcRout::WayLatChange);
  Wire(WayLatC, &QComboBox::activated, &TCalcRout::WayLatCChange);
  Wire(WayLon, &QLineEdit::textEdited, &TCalcRout::WayLonChange);
  Wire(WayLonC, &QComboBox::activated, &TCalcRout::WayLonCChange);
  Wire(WayMag, &QLineEdit::textEdited, &TCalcRout::WayMagChange);
  Wire(RSBNName, &QLineEdit::textEdited, &TCalcRout::RSBNNameChange);
  Wire(Chanal, &QLineEdit::textEdited, &TCalcRout::ChanalChange);
  Wire(RSBNLat, &QLineEdit::textEdited, &TCalcRout::RSBNLatChange);
  Wire(RSBNLatC, &QComboBox::activated, &TCalcRout::RSBNLatCChange);
  Wire(RSBNLon, &QLineEdit::textEdited, &TCalcRout::RSBNLonChange);
  Wire(RSBNLonC, &QComboBox::activated, &TCalcRout::RSBNLonCChange);
  Wire(fromLibrary, &QPushButton::clicked, &TCalcRout::fromLibraryClick);
  Wire(AutoOne, &QPushButton::clicked, &TCalcRout::AutoOneClick);
  Wire(Grid, &QTableView::clicked, &TCalcRout::GridClick);
  Wire(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &TCalcRout::GridClick);
  Wire(AddBtn, &QToolButton::clicked, &TCalcRout::AddBtnClick);
  Wire(DelBtn, &QToolButton::clicked, &TCalcRout::DelBtnClick);
  Wire(UpBtn, &QToolButton::clicked, &TCalcRout::UpBtnClick);
  Wire(DownBtn, &QToolButton::clicked, &TCalcRout::DownBtnClick);
  Wire(LoadBut, &QPushButton::clicked, &TCalcRout::LoadButClick);
  Wire(SaveBut, &QPushButton::clicked, &TCalcRout::SaveButClick);
  Wire(ImprtBut, &QPushButton::clicked, &TCalcRout::ImprtButClick);
  Wire(ExportBut, &QPushButton::clicked, &TCalcRout::ExportButClick);
  Wire(CalculateBut, &QPushButton::clicked, &TCalcRout::CalculateButClick);
  Wire(AutoAll, &QPushButton::clicked, &TCalcRout::AutoAllClick);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(kStartupTickMs);
  Wire(Timer1, &QTimer::timeout, &TCalcRout::Timer1Timer);
}

void TCalcRout::SetKeyboardOrder() {
  const QWidget* order[] = {
      WayName, Frenq,    WayLat,  WayLatC,  WayLon,      WayLonC,   WayMag,       RSBNName, Chanal,
      RSBNLat, RSBNLatC, RSBNLon, RSBNLonC, fromLibrary, AutoOne,   Grid,         AddBtn,   DelBtn,
      UpBtn,   DownBtn,  LoadBut, SaveBut,  ImprtBut,    ExportBut, CalculateBut, AutoAll};
  for (std::size_t i = 1; i < std::size(order); ++i)
    QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

DisplaySettings TCalcRout::CurrentDisplay() const {
  return OptionsDlg ? OptionsDlg->Display(DecimalSeparator)
                    : DisplaySettings{0, 0, DecimalSeparator};
}

int TCalcRout::SelectedRow() const {
  const QModelIndex current = Grid->currentIndex();
  return current.isValid() && current.row() < RouteCount(Route) ? current.row() + 1 : 0;
}

void TCalcRout::SelectRow(int row) {
  if (row < 1 || row > RouteCount(Route)) return;
  const int column = std::max(0, Grid->currentIndex().column());
  Grid->selectionModel()->setCurrentIndex(
      Model->index(row - 1, column),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  GridClick();
}

bool TCalcRout::RouteChangedSinceSaved() const {
  return !std::equal(Route.Points.begin(), Route.Points.end(), savedRoute_.Points.begin(),
                     savedRoute_.Points.end(), SamePoint);
}

// ---------------------------------------------------------------------------------------
// Window life

void TCalcRout::FormCreate() {
  RouteAppend(Route, BlankPoint());
  Model->ShowStartRow();
  SelectRow(1);
  LibraryPending = true;
  savedRoute_ = Route;
  SpreadsheetApp.Clear();  // no spreadsheet application runs yet
  Timer1->start();
}

void TCalcRout::Timer1Timer() {
  Timer1->stop();
  EnsureLibrary();
  if (OptionsDlg) OptionsDlg->LoadSettings();
  StartDir = QDir::currentPath();
  if (!FileToOpen.isEmpty()) {
    const QString file = FileToOpen;
    FileToOpen.clear();
    if (file.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive))
      ImportPlan(file);
    else
      LoadRoute(file);
  }
}

void TCalcRout::FormDestroy() {
  // The spreadsheet application left running by the last export is quit first.
  try {
    ReleaseSpreadsheet(SpreadsheetApp);
  } catch (const AutomationError& e) {
    qWarning("rsbn-route: %s", e.what());
  }

  // Settings that were never loaded (a window closed before its start-up tick) are not
  // written, so they cannot replace the stored ones with zeros.
  if (OptionsDlg && OptionsDlg->SettingsLoaded && !OptionsDlg->StoreSettings())
    qWarning("rsbn-route: the display settings could not be stored");
}

void TCalcRout::closeEvent(QCloseEvent* event) {
  bool close = true;
  Guarded([&] {
    if (!RouteChangedSinceSaved()) return;
    close = false;
    switch (Ask->AskSaveChanges(this)) {
      case Interaction::SaveAnswer::Save:
        close = SaveRoute();
        break;
      case Interaction::SaveAnswer::Discard:
        close = true;
        break;
      case Interaction::SaveAnswer::Cancel:
        break;
    }
  });
  if (close)
    event->accept();
  else
    event->ignore();
}

// ---------------------------------------------------------------------------------------
// The route table and the row commands

void TCalcRout::RefreshGrid() {
  // The row as the table shows it: the route may already have lost points.
  const QModelIndex current = Grid->currentIndex();
  const int row = current.isValid() ? current.row() + 1 : 0;
  Model->Refresh(CurrentDisplay());
  const int count = RouteCount(Route);
  if (count > 0) SelectRow(std::clamp(row, 1, count));
}

void TCalcRout::GridClick() {
  if (const int row = SelectedRow()) ShowPoint(row - 1);
}

void TCalcRout::AddBtnClick() {
  RouteInsertAfter(Route, SelectedRow() - 1, BlankPoint());
  RefreshGrid();
  GridClick();
}

void TCalcRout::DelBtnClick() {
  RouteDelete(Route, SelectedRow() - 1);
  if (RouteCount(Route) == 0) RouteAppend(Route, BlankPoint());
  RefreshGrid();
  GridClick();
}

void TCalcRout::UpBtnClick() {
  const int row = SelectedRow();
  RouteMoveUp(Route, row - 1);
  RefreshGrid();
  if (row > 1) SelectRow(row - 1);
  GridClick();
}

void TCalcRout::DownBtnClick() {
  const int row = SelectedRow();
  RouteMoveDown(Route, row - 1);
  RefreshGrid();
  if (row >= 1 && row < RouteCount(Route)) SelectRow(row + 1);
  GridClick();
}

void TCalcRout::ShowPoint(int index) {
  const RoutePoint* p = RouteAt(Route, index);
  if (!p) return;
  WayName->setText(FromCp1251(NameText(p->WayName)));
  Frenq->SetValue(FormatFrequency(p->Frequency));
  WayLatC->SetFlag(p->WayLatHemi);
  WayLat->SetValue(FormatLatitude(p->WayLatDeg, p->WayLatMin));
  WayLonC->SetFlag(p->WayLonHemi);
  WayLon->SetValue(FormatLongitude(p->WayLonDeg, p->WayLonMin));
  WayMag->SetValue(FormatMagVar(p->MagVar));
  ShowBeacon(index);
}

void TCalcRout::ShowBeacon(int index) {
  const RoutePoint* p = RouteAt(Route, index);
  if (!p) return;
  RSBNName->setText(FromCp1251(NameText(p->RSBNName)));
  Chanal->SetValue(ChannelFieldText(p->Channel));
  RSBNLatC->SetFlag(p->RSBNLatHemi);
  RSBNLat->SetValue(FormatLatitude(p->RSBNLatDeg, p->RSBNLatMin));
  RSBNLonC->SetFlag(p->RSBNLonHemi);
  RSBNLon->SetValue(FormatLongitude(p->RSBNLonDeg, p->RSBNLonMin));
}

// ---------------------------------------------------------------------------------------
// The editor fields. Each stores only its own value into the selected point and redraws
// the one cell that shows it; with no point selected they store nothing.

void TCalcRout::WayNameChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    CopyName(RouteAt(Route, i)->WayName, ToCp1251(WayName->text()));
    Model->CellsChanged(i, kColWayName, kColWayName);
  }
}

void TCalcRout::FrenqChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->Frequency = ReadFrequencyField(Frenq->ValueBytes());
    Model->CellsChanged(i, kColFrequency, kColFrequency);
  }
}

void TCalcRout::WayLatChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    const DegreesMinutes v = ReadLatitudeField(WayLat->ValueBytes());
    RouteAt(Route, i)->WayLatDeg = v.Deg;
    RouteAt(Route, i)->WayLatMin = v.Min;
    Model->CellsChanged(i, kColWayPosition, kColWayPosition);
  }
}

void TCalcRout::WayLatCChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->WayLatHemi = WayLatC->Flag();
    Model->CellsChanged(i, kColWayPosition, kColWayPosition);
  }
}

void TCalcRout::WayLonChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    const DegreesMinutes v = ReadLongitudeField(WayLon->ValueBytes());
    RouteAt(Route, i)->WayLonDeg = v.Deg;
    RouteAt(Route, i)->WayLonMin = v.Min;
    Model->CellsChanged(i, kColWayPosition, kColWayPosition);
  }
}

void TCalcRout::WayLonCChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->WayLonHemi = WayLonC->Flag();
    Model->CellsChanged(i, kColWayPosition, kColWayPosition);
  }
}

void TCalcRout::WayMagChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->MagVar = ReadMagVarField(WayMag->ValueBytes());
    Model->CellsChanged(i, kColMagVar, kColMagVar);
  }
}

void TCalcRout::RSBNNameChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    CopyName(RouteAt(Route, i)->RSBNName, ToCp1251(RSBNName->text()));
    Model->CellsChanged(i, kColRSBNName, kColRSBNName);
  }
}

void TCalcRout::ChanalChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->Channel = ReadChannelField(Chanal->ValueBytes());
    Model->CellsChanged(i, kColChannel, kColChannel);
  }
}

void TCalcRout::RSBNLatChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    const DegreesMinutes v = ReadLatitudeField(RSBNLat->ValueBytes());
    RouteAt(Route, i)->RSBNLatDeg = v.Deg;
    RouteAt(Route, i)->RSBNLatMin = v.Min;
    Model->CellsChanged(i, kColRSBNPosition, kColRSBNPosition);
  }
}

void TCalcRout::RSBNLatCChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->RSBNLatHemi = RSBNLatC->Flag();
    Model->CellsChanged(i, kColRSBNPosition, kColRSBNPosition);
  }
}

void TCalcRout::RSBNLonChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    const DegreesMinutes v = ReadLongitudeField(RSBNLon->ValueBytes());
    RouteAt(Route, i)->RSBNLonDeg = v.Deg;
    RouteAt(Route, i)->RSBNLonMin = v.Min;
    Model->CellsChanged(i, kColRSBNPosition, kColRSBNPosition);
  }
}

void TCalcRout::RSBNLonCChange() {
  if (const int i = SelectedRow() - 1; i >= 0) {
    RouteAt(Route, i)->RSBNLonHemi = RSBNLonC->Flag();
    Model->CellsChanged(i, kColRSBNPosition, kColRSBNPosition);
  }
}

// ---------------------------------------------------------------------------------------
// Beacons

void TCalcRout::EnsureLibrary() {
  if (!SelectRSBN) return;
  std::error_code ec;
  const bool present = std::filesystem::exists(kLibraryFile, ec);
  const auto report =
      EnsureLibraryLoaded(LibraryPending, SelectRSBN->BeaconList, kLibraryFile, DecimalSeparator);
  if (!report) return;
  SelectRSBN->ListBeacons();
  // A library that is simply not there leaves the list empty without a word.
  if (present) ShowReport(*report);
}

void TCalcRout::StoreBeacon(int index, const Beacon& beacon) {
  AssignBeacon(Route, index, beacon);
  ShowBeacon(index);
  Model->CellsChanged(index, kColRSBNName, kColRSBNPosition);
}

void TCalcRout::fromLibraryClick() {
  EnsureLibrary();
  const BeaconTexts shown{RSBNName->text(), Chanal->Value(),  RSBNLat->Value(),
                          RSBNLatC->Flag(), RSBNLon->Value(), RSBNLonC->Flag()};
  SelectRSBN->Open(shown);
  if (Ask->RunModal(*SelectRSBN) != QDialog::Accepted) return;
  // Handing back the very texts it was given chooses nothing, so nothing is stored.
  if (SelectRSBN->Texts() == shown) return;
  if (const int row = SelectedRow()) StoreBeacon(row - 1, SelectRSBN->ChosenBeacon());
}

void TCalcRout::AutoOneClick() {
  const int row = SelectedRow();
  if (row == 0 || !SelectRSBN) return;
  const rsbn::BeaconList& library = SelectRSBN->BeaconList;
  const int i = row - 1;
  AssignBeacon(Route, i, library, FindNearestBeacon(Route, i, library));
  ShowBeacon(i);
  Model->CellsChanged(i, kColRSBNName, kColRSBNPosition);
}

void TCalcRout::AutoAllClick() {
  if (!SelectRSBN) return;
  AssignAllBeacons(Route, SelectRSBN->BeaconList);
  RefreshGrid();
  GridClick();
}

void TCalcRout::CalculateButClick() {
  CalculateRoute(Route);
  RefreshGrid();
  GridClick();
}

// ---------------------------------------------------------------------------------------
// Files

void TCalcRout::ShowReport(const FileReport& report) {
  if (const std::string text = report.Text(); !text.empty())
    Ask->ShowMessage(this, report.Ok() ? QMessageBox::Warning : QMessageBox::Critical,
                     QString::fromStdString(text));
}

void TCalcRout::LoadRoute(const QString& file) {
  const FileReport report = LoadRouteFile(Route, PathOf(file));
  if (report.Ok()) savedRoute_ = Route;
  RefreshGrid();
  GridClick();
  ShowReport(report);
}

void TCalcRout::ImportPlan(const QString& file) {
  const FileReport report = ImportFlightPlan(Route, PathOf(file));
  if (report.Ok()) {
    savedRoute_ = Route;
    RefreshGrid();
    GridClick();
  }
  ShowReport(report);
}

bool TCalcRout::SaveRoute() {
  const QString file = Ask->SaveFileName(this, QStringLiteral("RSBN flight plan (*.rpl)"));
  if (file.isEmpty()) return false;
  const FileReport report = SaveRouteFile(Route, PathOf(file));
  ShowReport(report);
  if (!report.Ok()) return false;
  savedRoute_ = Route;
  return true;
}

void TCalcRout::LoadButClick() {
  const QString file = Ask->OpenFileName(this, QStringLiteral("Velmarin files (*.rpl)"));
  if (!file.isEmpty()) LoadRoute(file);
}

void TCalcRout::SaveButClick() { SaveRoute(); }

void TCalcRout::ImprtButClick() {
  const QString file = Ask->OpenFileName(this, QStringLiteral("Flight plan files (*.pln)"));
  if (!file.isEmpty()) ImportPlan(file);
}

namespace {

// The export's progress, shown in the progress window centred on the main window.
class WaitProgress : public ExportProgress {
 public:
  WaitProgress(TWaitDlg& dialog, QWidget& over) : dialog_(dialog), over_(over) {}
  void Show(std::int32_t maximum) override {
    dialog_.WaitBar->setRange(0, maximum);
    dialog_.WaitBar->setValue(0);
    dialog_.move(over_.geometry().center() - dialog_.rect().center());
    dialog_.show();
    dialog_.repaint();
  }
  void SetPosition(std::int32_t position) override {
    // The export runs without returning to the event loop: repaint as the bar moves on.
    const int before = dialog_.WaitBar->value();
    dialog_.WaitBar->setValue(position);
    if (dialog_.WaitBar->value() != before) dialog_.WaitBar->repaint();
  }
  void Close() override { dialog_.hide(); }

 private:
  TWaitDlg& dialog_;
  QWidget& over_;
};

}  // namespace

void TCalcRout::ExportButClick() {
  WaitProgress progress(*WaitDlg, *this);
  // Whatever the export leaves in the application can be saved, a partial sheet included.
  const auto enableSave =
      qScopeGuard([this] { SaveSheet1->setEnabled(FirstWorksheet(SpreadsheetApp) != nullptr); });
  const ExportResult result =
      ExportFlightSheet(Spreadsheets, SpreadsheetApp, Route, CurrentDisplay(), progress);
  if (result != ExportResult::Done)
    Ask->ShowMessage(
        this, result == ExportResult::EmptyRoute ? QMessageBox::Information : QMessageBox::NoIcon,
        QString::fromUtf8(ExportResultMessage(result)));
}

void TCalcRout::SaveSheet1Click() {
  QString file = Ask->SaveFileName(this, QString::fromUtf8(kSheetFileFilter));
  if (file.isEmpty()) return;
  // A workbook is only opened by its extension; a name typed without one gets it.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
  ShowReport(SaveExportedSheet(SpreadsheetApp, PathOf(file)));
}

// ---------------------------------------------------------------------------------------
// Settings and help

void TCalcRout::Options2Click() {
  if (!OptionsDlg) return;
  if (Ask->RunModal(*OptionsDlg) == QDialog::Accepted) {
    RefreshGrid();
    GridClick();
  }
}

void TCalcRout::Help1Click() {
  Ask->OpenDocument(QDir::toNativeSeparators(QDir(StartDir).filePath(kHelpFile)));
}

void TCalcRout::Print1Click() {}

}  // namespace rsbn
