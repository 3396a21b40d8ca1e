#include "ui/mainwindowui.h"

#include "ui/mainwindow.h"

#include "core/grid.h"
#include "ui/widgets.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace rsbn {
namespace {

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

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A label that names its field: the field takes the focus for the label's shortcut and
// its accessible name from it.
QLabel* Label(const QString& text, QWidget* parent, const char* name, QWidget* field = nullptr) {
  auto* label = Named(new QLabel(text, parent), name);
  if (field) label->setBuddy(field);
  return label;
}

QLineEdit* NameEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(static_cast<int>(kMaxNameLength));
  return edit;
}

MaskEdit* Masked(const QString& mask, const QString& initial, QWidget* parent,
                 const QString& name) {
  return Named(new MaskEdit(mask, initial, parent), name);
}

HemiBox* Hemi(const QString& first, const QString& second, QWidget* parent, const QString& name) {
  return Named(new HemiBox(first, second, parent), name);
}

// Rows 1 and 2 of a group's grid: "Широта" with the latitude and its hemisphere list, then
// "Долгота" with the longitude and its list. The fields are named `prefix` followed by
// Lat, LatC, Lon and LonC; the labels `latLabel` and `lonLabel`.
PositionFields AddPosition(QGridLayout& grid, QWidget* group, const QString& prefix,
                           const char* latLabel, const char* lonLabel) {
  PositionFields f;
  f.Lat = Masked(kLatitudeMask, QStringLiteral("00 00.00"), group, prefix + "Lat");
  f.LatC = Hemi(North(), South(), group, prefix + "LatC");
  f.Lon = Masked(kLongitudeMask, QStringLiteral("000 00.00"), group, prefix + "Lon");
  f.LonC = Hemi(East(), West(), group, prefix + "LonC");
  grid.addWidget(Label(MainWindow::tr("Широта"), group, latLabel, f.Lat), 1, 0);
  grid.addWidget(f.Lat, 1, 1);
  grid.addWidget(f.LatC, 1, 2, Qt::AlignLeft);
  grid.addWidget(Label(MainWindow::tr("Долгота"), group, lonLabel, f.Lon), 2, 0);
  grid.addWidget(f.Lon, 2, 1);
  grid.addWidget(f.LonC, 2, 2, Qt::AlignLeft);
  return f;
}

QPushButton* Button(const QString& text, QWidget* parent, const char* name) {
  auto* button = Named(new QPushButton(text, parent), name);
  button->setAutoDefault(false);
  return button;
}

QToolButton* ImageButton(Picture picture, const QString& tip, QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(ButtonIcon(picture));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QFrame* VerticalLine(QWidget* parent, const char* name) {
  auto* line = Named(new QFrame(parent), name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

void MainWindowUi::Setup(QMainWindow& window, QAbstractItemModel& model) {
  QMenu* options1 = Named(window.menuBar()->addMenu(MainWindow::tr("&Опции")), "Options1");
  Print1 = Named(options1->addAction(MainWindow::tr("&Печать")), "Print1");
  Options2 = Named(options1->addAction(MainWindow::tr("&Настройки")), "Options2");
  SaveSheet1 = Named(options1->addAction(MainWindow::tr("&Сохранить лист...")), "SaveSheet1");
  SaveSheet1->setEnabled(false);
  SavePdf1 = Named(options1->addAction(MainWindow::tr("Сохранить &PDF...")), "SavePdf1");
  ExportPlan1 = Named(options1->addAction(MainWindow::tr("&Экспорт плана...")), "ExportPlan1");
  MagVarAll1 =
      Named(options1->addAction(MainWindow::tr("Склонение по &WMM для всех ППМ")), "MagVarAll1");
  options1->addSeparator();
  SaveAs1 = Named(options1->addAction(MainWindow::tr("Сохранить &как...")), "SaveAs1");
  SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  RecentFiles1 = Named(options1->addMenu(MainWindow::tr("&Последние файлы")), "RecentFiles1");

  QMenu* edit1 = Named(window.menuBar()->addMenu(MainWindow::tr("П&равка")), "Edit1");
  Undo1 = Named(edit1->addAction(MainWindow::tr("Отменить")), "Undo1");
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Redo1 = Named(edit1->addAction(MainWindow::tr("Повторить")), "Redo1");
  Redo1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

  Help1 = Named(window.menuBar()->addAction(MainWindow::tr("&Справка")), "Help1");
  Help1->setShortcut(QKeySequence(Qt::Key_F1));

  auto* central = new QWidget(&window);
  window.setCentralWidget(central);

  // "ППМ"
  auto* way = GroupBox2 = Named(new QGroupBox(MainWindow::tr("ППМ"), central), "GroupBox2");
  auto* wayGrid = new QGridLayout(way);
  WayName = NameEdit(way, "WayName");
  Frenq = Masked(kFrequencyMask, QStringLiteral("0000.00"), way, "Frenq");
  Way = AddPosition(*wayGrid, way, QStringLiteral("Way"), "Label1", "Label2");
  WayMag = Masked(kMagVarMask, QStringLiteral("+ 00.0"), way, "WayMag");
  WayMag->setToolTip(MagVarSignTip());
  WayMagWmm = Named(new QToolButton(way), "WayMagWmm");
  WayMagWmm->setText(QStringLiteral("WMM"));
  WayMagWmm->setToolTip(MainWindow::tr("Склонение выбранного ППМ по модели WMM"));
  WayMagWmm->setAccessibleName(WayMagWmm->toolTip());
  WayMagWmm->setFocusPolicy(Qt::StrongFocus);
  auto* magRow = new QHBoxLayout;
  magRow->setContentsMargins(0, 0, 0, 0);
  magRow->addWidget(WayMag);
  magRow->addWidget(WayMagWmm);
  wayGrid->addWidget(Label(QStringLiteral("Name"), way, "Name", WayName), 0, 0);
  wayGrid->addWidget(WayName, 0, 1, 1, 2);
  wayGrid->addWidget(Label(MainWindow::tr("Частота"), way, "Label7", Frenq), 0, 3, Qt::AlignRight);
  wayGrid->addWidget(Frenq, 0, 4);
  QLabel* label3 = Label(MainWindow::tr("Склонение"), way, "Label3", WayMag);
  label3->setToolTip(MagVarSignTip());
  wayGrid->addWidget(label3, 1, 3, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
  wayGrid->addLayout(magRow, 2, 3, 1, 2, Qt::AlignHCenter);
  wayGrid->setColumnStretch(2, 1);

  // "Маяк"
  auto* beacon = GroupBox1 = Named(new QGroupBox(MainWindow::tr("Маяк"), central), "GroupBox1");
  auto* beaconGrid = new QGridLayout(beacon);
  RSBNName = NameEdit(beacon, "RSBNName");
  Chanal = Masked(kChannelMask, QStringLiteral("00"), beacon, "Chanal");
  RSBN = AddPosition(*beaconGrid, beacon, QStringLiteral("RSBN"), "Label5", "Label6");
  fromLibrary = Button(MainWindow::tr("из библиотеки"), beacon, "fromLibrary");
  AutoOne = Button(MainWindow::tr("ближайший"), beacon, "AutoOne");
  beaconGrid->addWidget(Label(MainWindow::tr("РСБН ID:"), beacon, "Label4", RSBNName), 0, 0);
  beaconGrid->addWidget(RSBNName, 0, 1, 1, 2);
  beaconGrid->addWidget(Label(MainWindow::tr("Канал"), beacon, "Label8", Chanal), 0, 3,
                        Qt::AlignRight);
  beaconGrid->addWidget(Chanal, 0, 4);
  beaconGrid->addWidget(fromLibrary, 1, 3, 1, 2);
  beaconGrid->addWidget(AutoOne, 2, 3, 1, 2);
  beaconGrid->setColumnStretch(2, 1);

  // The route table.
  Grid = Named(new QTableView(central), "Grid");
  Grid->setModel(&model);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the buttons under it; the arrows move within it. The current
  // cell is framed while the table has the focus, and the selected row is paler while it
  // has not, so that the focus shows.
  Grid->setTabKeyNavigation(false);
  Grid->setItemDelegate(new FocusFrameDelegate(Grid));
  QPalette palette = Grid->palette();
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  palette.setColor(
      QPalette::Inactive, QPalette::Highlight,
      QColor((highlight.red() + 2 * base.red()) / 3, (highlight.green() + 2 * base.green()) / 3,
             (highlight.blue() + 2 * base.blue()) / 3));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::Text));
  Grid->setPalette(palette);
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
  AddBtn = ImageButton(Picture::Plus, MainWindow::tr("Добавить ППМ"), central, "AddBtn");
  DelBtn = ImageButton(Picture::Minus, MainWindow::tr("Удалить ППМ"), central, "DelBtn");
  UpBtn = ImageButton(Picture::Up, MainWindow::tr("Вверх"), central, "UpBtn");
  DownBtn = ImageButton(Picture::Down, MainWindow::tr("Вниз"), central, "DownBtn");
  FromBeaconBtn = Button(MainWindow::tr("ППМ от маяка..."), central, "FromBeaconBtn");
  QFrame* bevel1 = VerticalLine(central, "Bevel1");
  LoadBut = Button(MainWindow::tr("Загрузить"), central, "LoadBut");
  SaveBut = Button(MainWindow::tr("Сохранить"), central, "SaveBut");
  ImprtBut = Button(MainWindow::tr("Импорт"), central, "ImprtBut");
  ExportBut = Button(MainWindow::tr("Экспорт"), central, "ExportBut");
  QFrame* bevel2 = VerticalLine(central, "Bevel2");
  CalculateBut = Button(MainWindow::tr("Расчитать"), central, "CalculateBut");
  AutoAll = Button(MainWindow::tr("Автомат"), central, "AutoAll");

  auto* groups = new QHBoxLayout;
  groups->addWidget(way, 1);
  groups->addWidget(beacon, 1);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{AddBtn, DelBtn, UpBtn, DownBtn, FromBeaconBtn})
    buttons->addWidget(w);
  buttons->addStretch(1);
  for (QWidget* w :
       std::initializer_list<QWidget*>{bevel1, LoadBut, SaveBut, ImprtBut, ExportBut, bevel2})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(CalculateBut);
  buttons->addWidget(AutoAll);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(groups);
  layout->addWidget(Grid, 1);
  layout->addLayout(buttons);

  QWidget* const order[] = {WayName,  Frenq,     Way.Lat,      Way.LatC,      Way.Lon,  Way.LonC,
                            WayMag,   WayMagWmm, RSBNName,     Chanal,        RSBN.Lat, RSBN.LatC,
                            RSBN.Lon, RSBN.LonC, fromLibrary,  AutoOne,       Grid,     AddBtn,
                            DelBtn,   UpBtn,     DownBtn,      FromBeaconBtn, LoadBut,  SaveBut,
                            ImprtBut, ExportBut, CalculateBut, AutoAll};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The keys of the buttons; each says its key in its tooltip.
  const auto key = [&window](QAbstractButton* button, const char* name, const QKeySequence& keys,
                             QWidget* scope = nullptr) {
    auto* action = Named(
        new QAction(button->text().isEmpty() ? button->toolTip() : button->text(), &window), name);
    action->setShortcut(keys);
    if (scope) {
      action->setShortcutContext(Qt::WidgetShortcut);
      scope->addAction(action);
    } else {
      window.addAction(action);
    }
    const QString tip = button->toolTip().isEmpty() ? button->text() : button->toolTip();
    button->setToolTip(tip + " (" + keys.toString(QKeySequence::NativeText) + ")");
    return action;
  };
  Load1 = key(LoadBut, "Load1", QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1 = key(SaveBut, "Save1", QKeySequence(Qt::CTRL | Qt::Key_S));
  Import1 = key(ImprtBut, "Import1", QKeySequence(Qt::CTRL | Qt::Key_I));
  Export1 = key(ExportBut, "Export1", QKeySequence(Qt::CTRL | Qt::Key_E));
  Calculate1 = key(CalculateBut, "Calculate1", QKeySequence(Qt::Key_F9));
  MoveUp1 = key(UpBtn, "MoveUp1", QKeySequence(Qt::CTRL | Qt::Key_Up));
  MoveDown1 = key(DownBtn, "MoveDown1", QKeySequence(Qt::CTRL | Qt::Key_Down));
  AddPoint1 = key(AddBtn, "AddPoint1", QKeySequence(Qt::Key_Insert), Grid);
  DeletePoint1 = key(DelBtn, "DeletePoint1", QKeySequence(Qt::Key_Delete), Grid);
}

void MainWindowUi::InitialSize(QMainWindow& window) const {
  int columns = 0;
  for (int c = 0; c < kGridColumnCount; ++c) columns += Grid->columnWidth(c);
  const QMargins margins = window.centralWidget()->layout()->contentsMargins();
  const int width = columns + 2 * Grid->frameWidth() +
                    Grid->verticalScrollBar()->sizeHint().width() + margins.left() +
                    margins.right();
  const QRect screen = window.screen()->availableGeometry();
  const QSize size(
      std::min(std::max(width, window.sizeHint().width()), screen.width()),
      std::max(std::min(window.sizeHint().height(), screen.height()), screen.height() * 3 / 4));
  window.resize(size);
  window.move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace rsbn
