/*
 * Builds the main window's controls into the members of MainWindowUi: the "Опции", "Правка" and
 * "Справка" menu entries, the "ППМ" and "Маяк" groups with their position fields, the route table
 * and the row of buttons under it. Small helpers in the unnamed namespace create each widget, give
 * it its member's name as objectName and apply the settings that kind of control needs. Setup lays
 * the controls out, chains their tab order and adds the key actions, which append their keys to
 * the buttons' tooltips. InitialSize reads the column widths that SetupTable sets, so it must run
 * after Setup, and PointFieldWidgets returns null pointers until Setup has run.
 */
#include "ui/mainwindowui.h"

#include "ui/mainwindow.h"

#include "core/display.h"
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

// The four drawings ButtonIcon can paint on the table's tool buttons.
enum class Picture { Plus, Minus, Up, Down };

// A button picture, black when enabled and grey when disabled, on a transparent ground.
QIcon ButtonIcon(Picture picture) {
  QIcon icon;
  // Four pixmaps in all: 16 and 32 pixels, each in Normal and Disabled mode, so Qt can choose the
  // size nearest the button's icon size and grey the picture itself when the button is disabled.
  for (const int size : {16, 32}) {
    for (const auto& [mode, colour] : {std::pair{QIcon::Normal, QColor(Qt::black)},
                                       std::pair{QIcon::Disabled, QColor(Qt::gray)}}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      // The shapes are drawn in 16-unit coordinates; at 32 pixels the factor is 2, so the plus
      // sign's upright (7, 2, 2, 12) covers pixels 14 to 18 across and 4 to 28 down.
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
          // Apex at the top centre, base across the lower part; the down arrow below is the same
          // triangle turned over.
          painter.drawPolygon(QPolygonF({{8, 3}, {14, 12}, {2, 12}}));
          break;
        case Picture::Down:
          painter.drawPolygon(QPolygonF({{2, 4}, {14, 4}, {8, 13}}));
          break;
      }
      // Painting ends before the pixmap goes into the icon, so the icon receives a finished
      // picture.
      painter.end();
      icon.addPixmap(pixmap, mode);
    }
  }
  return icon;
}

// Sets the objectName and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A label that names its field: the field takes the focus for the label's shortcut and
// its accessible name from it.
QLabel* Label(const QString& text, QWidget* parent, const QString& name, QWidget* field = nullptr) {
  auto* label = Named(new QLabel(text, parent), name);
  if (field) label->setBuddy(field);
  return label;
}

QLineEdit* NameEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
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
// LatitudeField, LatitudeHemisphere, LongitudeField and LongitudeHemisphere; the labels
// `prefix` followed by LatitudeLabel and LongitudeLabel.
PositionFields AddPosition(QGridLayout& grid, QWidget* group, const QString& prefix) {
  PositionFields f;
  // The initial texts give each field a zero value in the shape of its mask.
  f.Latitude = Masked(kLatitudeMask, QStringLiteral("00 00.00"), group, prefix + "LatitudeField");
  f.LatitudeHemisphere = Hemi(North(), South(), group, prefix + "LatitudeHemisphere");
  f.Longitude =
      Masked(kLongitudeMask, QStringLiteral("000 00.00"), group, prefix + "LongitudeField");
  f.LongitudeHemisphere = Hemi(East(), West(), group, prefix + "LongitudeHemisphere");
  // Column 0 holds the label, column 1 the field and column 2 the hemisphere list, kept at the
  // left so that the column's stretch does not widen the list.
  grid.addWidget(Label(MainWindow::tr("Широта"), group, prefix + "LatitudeLabel", f.Latitude), 1,
                 0);
  grid.addWidget(f.Latitude, 1, 1);
  grid.addWidget(f.LatitudeHemisphere, 1, 2, Qt::AlignLeft);
  grid.addWidget(Label(MainWindow::tr("Долгота"), group, prefix + "LongitudeLabel", f.Longitude), 2,
                 0);
  grid.addWidget(f.Longitude, 2, 1);
  grid.addWidget(f.LongitudeHemisphere, 2, 2, Qt::AlignLeft);
  return f;
}

// The route table: whole rows selected, one at a time, read only; the arrows move within
// it and Tab leaves it.
void SetupTable(QTableView& table, QAbstractItemModel& model) {
  table.setModel(&model);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the buttons under it; the arrows move within it. The current
  // cell is framed while the table has the focus, and the selected row is paler while it
  // has not, so that the focus shows.
  table.setTabKeyNavigation(false);
  // The delegate draws the frame around the current cell that the comment above describes.
  table.setItemDelegate(new FocusFrameDelegate(&table));
  QPalette palette = table.palette();
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  // The inactive highlight is one third highlight and two thirds base, channel by channel: a
  // highlight of (0, 120, 215) on a white base gives (170, 210, 241).
  palette.setColor(
      QPalette::Inactive, QPalette::Highlight,
      QColor((highlight.red() + 2 * base.red()) / 3, (highlight.green() + 2 * base.green()) / 3,
             (highlight.blue() + 2 * base.blue()) / 3));
  // On that pale row the text keeps its normal colour, which stays readable where the highlight's
  // own text colour, usually white, would not.
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::Text));
  table.setPalette(palette);
  table.setWordWrap(false);
  table.setShowGrid(true);
  table.verticalHeader()->hide();
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table.horizontalHeader()->setHighlightSections(false);
  table.horizontalHeader()->setStretchLastSection(true);
  const QFontMetrics fm(table.font());
  // Rows are the font's height plus 6 pixels, and never lower than 20.
  table.verticalHeader()->setDefaultSectionSize(std::max(20, fm.height() + 6));
  // The widths suit a small font with digits 5 pixels wide; a larger font widens them in
  // proportion, and a header never starts cut off.
  const double scale = std::max(1.0, fm.horizontalAdvance(QStringLiteral("0000000000")) / 50.0);
  for (int c = 0; c < kGridColumnCount; ++c) {
    // The header's size hint is the width its title needs; the larger of it and the scaled width
    // wins, and the scaled width is truncated to whole pixels.
    const int header = table.horizontalHeader()->sectionSizeHint(c);
    table.setColumnWidth(c, std::max(static_cast<int>(Column(c).WidthPx * scale), header));
  }
  // The table always keeps room for six rows.
  table.setMinimumHeight(table.verticalHeader()->defaultSectionSize() * 6);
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
  // An image button has no text, so its tooltip also serves as its accessible name.
  button->setAccessibleName(tip);
  button->setAutoRaise(false);
  // The tool buttons take the focus both by Tab and by a click, so they have their places in the
  // tab order set at the end of Setup.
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

// The steps run in this order: menus, the two groups, the table, the buttons, the layouts, the tab
// order, and last the key actions, which read the buttons' texts and tooltips once these have been
// set.
void MainWindowUi::Setup(QMainWindow& window, QAbstractItemModel& model) {
  optionsMenu = Named(window.menuBar()->addMenu(MainWindow::tr("&Опции")), "optionsMenu");
  printAction = Named(optionsMenu->addAction(MainWindow::tr("&Печать")), "printAction");
  settingsAction = Named(optionsMenu->addAction(MainWindow::tr("&Настройки")), "settingsAction");
  saveSheetAction =
      Named(optionsMenu->addAction(MainWindow::tr("&Сохранить лист...")), "saveSheetAction");
  savePdfAction =
      Named(optionsMenu->addAction(MainWindow::tr("Сохранить &PDF...")), "savePdfAction");
  exportPlanAction =
      Named(optionsMenu->addAction(MainWindow::tr("&Экспорт плана...")), "exportPlanAction");
  fillAllVariationsAction =
      Named(optionsMenu->addAction(MainWindow::tr("Склонение по &WMM для всех ППМ")),
            "fillAllVariationsAction");
  optionsMenu->addSeparator();
  saveAsAction = Named(optionsMenu->addAction(MainWindow::tr("Сохранить &как...")), "saveAsAction");
  // Ctrl+S itself goes to the "Сохранить" button's action further down.
  saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  recentFilesMenu =
      Named(optionsMenu->addMenu(MainWindow::tr("&Последние файлы")), "recentFilesMenu");

  QMenu* editMenu = Named(window.menuBar()->addMenu(MainWindow::tr("П&равка")), "editMenu");
  undoAction = Named(editMenu->addAction(MainWindow::tr("Отменить")), "undoAction");
  undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction = Named(editMenu->addAction(MainWindow::tr("Повторить")), "redoAction");
  // Redo answers to both usual keys, Ctrl+Shift+Z and Ctrl+Y.
  redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

  // "Справка" is an action placed directly on the menu bar, not a menu, so one click triggers it.
  helpAction = Named(window.menuBar()->addAction(MainWindow::tr("&Справка")), "helpAction");
  helpAction->setShortcut(QKeySequence(Qt::Key_F1));

  auto* central = new QWidget(&window);
  window.setCentralWidget(central);

  // "ППМ"
  auto* way = waypointGroup = Named(new QGroupBox(MainWindow::tr("ППМ"), central), "waypointGroup");
  auto* wayGrid = new QGridLayout(way);
  waypointNameField = NameEdit(way, "waypointNameField");
  frequencyField = Masked(kFrequencyMask, QStringLiteral("0000.00"), way, "frequencyField");
  waypoint = AddPosition(*wayGrid, way, QStringLiteral("waypoint"));
  variationField = Masked(kMagVarMask, QStringLiteral("+ 00.0"), way, "variationField");
  variationField->setToolTip(MagVarSignTip());
  variationFromModelButton = Named(new QToolButton(way), "variationFromModelButton");
  variationFromModelButton->setText(QStringLiteral("WMM"));
  variationFromModelButton->setToolTip(MainWindow::tr("Склонение выбранного ППМ по модели WMM"));
  variationFromModelButton->setAccessibleName(variationFromModelButton->toolTip());
  variationFromModelButton->setFocusPolicy(Qt::StrongFocus);
  // Without margins, the field and its button line up with the grid's other cells.
  auto* magRow = new QHBoxLayout;
  magRow->setContentsMargins(0, 0, 0, 0);
  magRow->addWidget(variationField);
  magRow->addWidget(variationFromModelButton);
  wayGrid->addWidget(Label(QStringLiteral("Name"), way, "waypointNameLabel", waypointNameField), 0,
                     0);
  wayGrid->addWidget(waypointNameField, 0, 1, 1, 2);
  wayGrid->addWidget(Label(MainWindow::tr("Частота"), way, "frequencyLabel", frequencyField), 0, 3,
                     Qt::AlignRight);
  wayGrid->addWidget(frequencyField, 0, 4);
  QLabel* variationLabel =
      Label(MainWindow::tr("Склонение"), way, "variationLabel", variationField);
  variationLabel->setToolTip(MagVarSignTip());
  wayGrid->addWidget(variationLabel, 1, 3, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
  wayGrid->addLayout(magRow, 2, 3, 1, 2, Qt::AlignHCenter);
  // Column 2, the name's second column and the hemisphere lists' column, takes any extra width, so
  // the masked fields keep their size.
  wayGrid->setColumnStretch(2, 1);

  // "Маяк"
  auto* beaconBox = beaconGroup =
      Named(new QGroupBox(MainWindow::tr("Маяк"), central), "beaconGroup");
  // The beacon grid repeats the waypoint grid's columns; its two buttons take the place of the
  // variation in rows 1 and 2.
  auto* beaconGrid = new QGridLayout(beaconBox);
  beaconNameField = NameEdit(beaconBox, "beaconNameField");
  channelField = Masked(kChannelMask, QStringLiteral("00"), beaconBox, "channelField");
  beacon = AddPosition(*beaconGrid, beaconBox, QStringLiteral("beacon"));
  libraryButton = Button(MainWindow::tr("из библиотеки"), beaconBox, "libraryButton");
  nearestButton = Button(MainWindow::tr("ближайший"), beaconBox, "nearestButton");
  beaconGrid->addWidget(
      Label(MainWindow::tr("РСБН ID:"), beaconBox, "beaconNameLabel", beaconNameField), 0, 0);
  beaconGrid->addWidget(beaconNameField, 0, 1, 1, 2);
  beaconGrid->addWidget(Label(MainWindow::tr("Канал"), beaconBox, "channelLabel", channelField), 0,
                        3, Qt::AlignRight);
  beaconGrid->addWidget(channelField, 0, 4);
  beaconGrid->addWidget(libraryButton, 1, 3, 1, 2);
  beaconGrid->addWidget(nearestButton, 2, 3, 1, 2);
  beaconGrid->setColumnStretch(2, 1);

  // The route table.
  routeTable = Named(new QTableView(central), "routeTable");
  SetupTable(*routeTable, model);

  // The buttons under the table.
  addPointButton =
      ImageButton(Picture::Plus, MainWindow::tr("Добавить ППМ"), central, "addPointButton");
  deletePointButton =
      ImageButton(Picture::Minus, MainWindow::tr("Удалить ППМ"), central, "deletePointButton");
  moveUpButton = ImageButton(Picture::Up, MainWindow::tr("Вверх"), central, "moveUpButton");
  moveDownButton = ImageButton(Picture::Down, MainWindow::tr("Вниз"), central, "moveDownButton");
  pointFromBeaconButton =
      Button(MainWindow::tr("ППМ от маяка..."), central, "pointFromBeaconButton");
  QFrame* fileSeparator = VerticalLine(central, "fileButtonsSeparator");
  loadButton = Button(MainWindow::tr("Загрузить"), central, "loadButton");
  saveButton = Button(MainWindow::tr("Сохранить"), central, "saveButton");
  importButton = Button(MainWindow::tr("Импорт"), central, "importButton");
  exportButton = Button(MainWindow::tr("Экспорт"), central, "exportButton");
  QFrame* calculationSeparator = VerticalLine(central, "calculationButtonsSeparator");
  calculateButton = Button(MainWindow::tr("Рассчитать"), central, "calculateButton");
  assignAllButton = Button(MainWindow::tr("Автомат"), central, "assignAllButton");

  auto* groups = new QHBoxLayout;
  // Equal stretches give the two groups equal halves of the width.
  groups->addWidget(way, 1);
  groups->addWidget(beaconBox, 1);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{addPointButton, deletePointButton, moveUpButton,
                                                    moveDownButton, pointFromBeaconButton})
    buttons->addWidget(w);
  // The two stretches split the row into three clusters: editing points, files, and calculation,
  // with a vertical line before each of the last two clusters.
  buttons->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{
           fileSeparator, loadButton, saveButton, importButton, exportButton, calculationSeparator})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(calculateButton);
  buttons->addWidget(assignAllButton);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(groups);
  // The table takes every pixel of height the groups and buttons leave over.
  layout->addWidget(routeTable, 1);
  layout->addLayout(buttons);

  // This list sets the keyboard order: the "ППМ" fields, the "Маяк" fields and buttons, the table,
  // then the buttons from left to right, which skips the separators.
  QWidget* const order[] = {waypointNameField,  frequencyField,
                            waypoint.Latitude,  waypoint.LatitudeHemisphere,
                            waypoint.Longitude, waypoint.LongitudeHemisphere,
                            variationField,     variationFromModelButton,
                            beaconNameField,    channelField,
                            beacon.Latitude,    beacon.LatitudeHemisphere,
                            beacon.Longitude,   beacon.LongitudeHemisphere,
                            libraryButton,      nearestButton,
                            routeTable,         addPointButton,
                            deletePointButton,  moveUpButton,
                            moveDownButton,     pointFromBeaconButton,
                            loadButton,         saveButton,
                            importButton,       exportButton,
                            calculateButton,    assignAllButton};
  // Each call links one widget to the next: 28 widgets, 27 links.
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
    // For example, the load button's tooltip becomes "Загрузить (Ctrl+O)" in the platform's own
    // notation for the keys.
    button->setToolTip(tip + " (" + keys.toString(QKeySequence::NativeText) + ")");
    return action;
  };
  loadShortcut = key(loadButton, "loadShortcut", QKeySequence(Qt::CTRL | Qt::Key_O));
  saveShortcut = key(saveButton, "saveShortcut", QKeySequence(Qt::CTRL | Qt::Key_S));
  importShortcut = key(importButton, "importShortcut", QKeySequence(Qt::CTRL | Qt::Key_I));
  exportShortcut = key(exportButton, "exportShortcut", QKeySequence(Qt::CTRL | Qt::Key_E));
  calculateShortcut = key(calculateButton, "calculateShortcut", QKeySequence(Qt::Key_F9));
  moveUpShortcut = key(moveUpButton, "moveUpShortcut", QKeySequence(Qt::CTRL | Qt::Key_Up));
  moveDownShortcut = key(moveDownButton, "moveDownShortcut", QKeySequence(Qt::CTRL | Qt::Key_Down));
  // Insert and Delete are limited to the table, so these keys keep their usual effect in a text
  // field instead of adding or deleting a point.
  addPointShortcut =
      key(addPointButton, "addPointShortcut", QKeySequence(Qt::Key_Insert), routeTable);
  deletePointShortcut =
      key(deletePointButton, "deletePointShortcut", QKeySequence(Qt::Key_Delete), routeTable);
}

// The point's fields in the same order as the tab order, without the WMM button, the beacon
// buttons or anything after them: 13 widgets.
std::array<QWidget*, kPointFieldCount> MainWindowUi::PointFieldWidgets() const {
  return {waypointNameField,
          frequencyField,
          waypoint.Latitude,
          waypoint.LatitudeHemisphere,
          waypoint.Longitude,
          waypoint.LongitudeHemisphere,
          variationField,
          beaconNameField,
          channelField,
          beacon.Latitude,
          beacon.LatitudeHemisphere,
          beacon.Longitude,
          beacon.LongitudeHemisphere};
}

void MainWindowUi::InitialSize(QMainWindow& window) const {
  int columns = 0;
  // The table's width is the sum of its column widths, plus the frame on both sides, the vertical
  // scroll bar and the central layout's left and right margins.
  for (int c = 0; c < kGridColumnCount; ++c) columns += routeTable->columnWidth(c);
  const QMargins margins = window.centralWidget()->layout()->contentsMargins();
  const int width = columns + 2 * routeTable->frameWidth() +
                    routeTable->verticalScrollBar()->sizeHint().width() + margins.left() +
                    margins.right();
  // The available geometry leaves out the parts of the screen that panels and task bars take.
  const QRect screen = window.screen()->availableGeometry();
  // The width is the larger of the table's width and the window's size hint, capped at the screen
  // width. The height is the size hint, capped at the screen height but at least three quarters of
  // it: on a screen 1080 pixels high, a hint of 600 gives 810.
  const QSize size(
      std::min(std::max(width, window.sizeHint().width()), screen.width()),
      std::max(std::min(window.sizeHint().height(), screen.height()), screen.height() * 3 / 4));
  window.resize(size);
  // Subtracting half the size from the screen's centre puts the window in the middle of the
  // available area.
  window.move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace rsbn
