<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Help</name>
    <message>
        <location filename="../ui/help.cpp" line="+54"/>
        <source>Справка не найдена: нет ни файла %1, ни руководства программы (%2 в %3).</source>
        <translation>No help found: neither the file %1 nor the program&apos;s manual (%2 in %3).</translation>
    </message>
</context>
<context>
    <name>Interaction</name>
    <message>
        <location filename="../ui/interaction.cpp" line="+17"/>
        <source>Расчёт пути по РСБН</source>
        <translation>RSBN route calculation</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Маршрут изменён. Сохранить его?</source>
        <translation>The route has changed. Save it?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <location filename="../document/libraryfile.cpp" line="+34"/>
        <source>Библиотека маяков %1 не найдена; её ищут в %2</source>
        <translation>Beacon library %1 not found; it is looked for in %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> и в </source>
        <translation> and in </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mapdock.cpp" line="+36"/>
        <source>Карта (*.png *.svg *.pdf)</source>
        <translation>Map (*.png *.svg *.pdf)</translation>
    </message>
</context>
<context>
    <name>PointFields</name>
    <message>
        <location filename="../document/pointfields.cpp" line="+88"/>
        <source>Имя ППМ</source>
        <translation>Waypoint name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Широта ППМ</source>
        <translation>Waypoint latitude</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Полушарие широты ППМ</source>
        <translation>Waypoint latitude hemisphere</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Долгота ППМ</source>
        <translation>Waypoint longitude</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Полушарие долготы ППМ</source>
        <translation>Waypoint longitude hemisphere</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Склонение</source>
        <translation>Variation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РСБН ID</source>
        <translation>RSBN ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Широта маяка</source>
        <translation>Beacon latitude</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Полушарие широты маяка</source>
        <translation>Beacon latitude hemisphere</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Долгота маяка</source>
        <translation>Beacon longitude</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Полушарие долготы маяка</source>
        <translation>Beacon longitude hemisphere</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <location filename="../ui/widgets.cpp" line="+112"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RouteHistory</name>
    <message>
        <location filename="../document/commands.cpp" line="+47"/>
        <source>В библиотеке %1 маяков с именем «%2»: взят ближайший</source>
        <translation>The library holds %1 beacons named “%2”: the nearest is taken</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Добавить ППМ</source>
        <translation>Add waypoint</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Удалить ППМ</source>
        <translation>Delete waypoint</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Вниз</source>
        <translation>Move down</translation>
    </message>
</context>
<context>
    <name>RouteTableModel</name>
    <message>
        <location filename="../ui/routetablemodel.cpp" line="+115"/>
        <source>ППМ</source>
        <translation>Waypoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Координаты</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Склон</source>
        <translation>Var</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РСБН</source>
        <translation>RSBN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Азимут</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дальность</source>
        <translation>Range</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗПУ</source>
        <translation>TTA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>МК</source>
        <translation>MC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Расстояние</source>
        <translation>Distance</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <location filename="../ui/sheetexport.cpp" line="+87"/>
        <source>Лист сохранён: %1</source>
        <translation>Sheet saved: %1</translation>
    </message>
</context>
<context>
    <name>SheetPrint</name>
    <message>
        <location filename="../ui/sheetprint.cpp" line="+26"/>
        <source>PDF сохранён: %1</source>
        <translation>PDF saved: %1</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Лист напечатан: %1 стр. на %2</source>
        <translation>Sheet printed: %1 pages on %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: лист не удалось напечатать: %2</source>
        <translation>%1: the sheet could not be printed: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>принтер сообщил об ошибке</source>
        <translation>the printer reported an error</translation>
    </message>
</context>
<context>
    <name>Widgets</name>
    <message>
        <location filename="../ui/widgets.h" line="+100"/>
        <source>Склонение прибавляется к ЗПУ: МК = ЗПУ + склонение. Это магнитное склонение с обратным знаком: восточное записывается с минусом (в Москве около −12), западное — с плюсом.</source>
        <translation>The variation is added to the true track: MC = TTA + variation. It is the magnetic declination with its sign reversed: east is written negative (about −12 in Moscow), west positive.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>С</source>
        <translation>N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ю</source>
        <translation>S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В</source>
        <translation>E</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>З</source>
        <translation>W</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../app/main.cpp" line="+32"/>
        <source>Расчёт пути по РСБН</source>
        <translation>RSBN route calculation</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Маршрут (*.rpl) или план полёта (.pln, .fms, .lnmpln, .gpx), который открыть.</source>
        <translation>A route (*.rpl) or flight plan (.pln, .fms, .lnmpln, .gpx) to open.</translation>
    </message>
</context>
<context>
    <name>rsbn::BeaconDialog</name>
    <message>
        <location filename="../ui/beacondialog.cpp" line="+33"/>
        <source>Выбор РСБН</source>
        <translation>Select RSBN beacon</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Канал :</source>
        <translation>Channel :</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Широта :</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Долгота :</source>
        <translation>Longitude :</translation>
    </message>
</context>
<context>
    <name>rsbn::FixDialog</name>
    <message>
        <location filename="../ui/fixdialog.cpp" line="+34"/>
        <source>ППМ от маяка</source>
        <translation>Waypoint from beacon</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Новый ППМ после выбранного</source>
        <translation>New waypoint after the selected one</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Перенести выбранный ППМ</source>
        <translation>Move the selected waypoint</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Маяк:</source>
        <translation>&amp;Beacon:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Азимут, °:</source>
        <translation>&amp;Azimuth, °:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Дальность, км:</source>
        <translation>&amp;Range, km:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Координаты:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Координаты</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Имя ППМ:</source>
        <translation>&amp;Waypoint name:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Маяк ППМ: %1</source>
        <translation>Waypoint&apos;s beacon: %1</translation>
    </message>
</context>
<context>
    <name>rsbn::MainWindow</name>
    <message>
        <location filename="../ui/routeactions.cpp" line="+196"/>
        <source>Отменить «%1»</source>
        <translation>Undo “%1”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="+203"/>
        <location filename="../ui/routeactions.cpp" line="+1"/>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../ui/routeactions.cpp" line="+3"/>
        <source>Повторить «%1»</source>
        <translation>Redo “%1”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="+2"/>
        <location filename="../ui/routeactions.cpp" line="+1"/>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../ui/pointeditor.cpp" line="+109"/>
        <source>Склонение %1 не помещается в поле; в маршруте оно хранится как есть</source>
        <translation>The variation %1 does not fit the field; the route keeps it as it is</translation>
    </message>
    <message>
        <location filename="../ui/routeactions.cpp" line="-129"/>
        <source>Добавлен ППМ %1</source>
        <translation>Added waypoint %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Удалён ППМ %1 «%2»</source>
        <translation>Deleted waypoint %1 “%2”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="+47"/>
        <location filename="../ui/routeactions.cpp" line="+19"/>
        <source>из библиотеки</source>
        <translation>from library</translation>
    </message>
    <message>
        <location filename="../ui/routeactions.cpp" line="+1"/>
        <source>ППМ %1: маяк «%2»</source>
        <translation>Waypoint %1: beacon “%2”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <location filename="../ui/routeactions.cpp" line="+18"/>
        <source>ближайший</source>
        <translation>nearest</translation>
    </message>
    <message>
        <location filename="../ui/routeactions.cpp" line="+3"/>
        <source>ППМ %1: ближайший маяк «%2»</source>
        <translation>Waypoint %1: nearest beacon “%2”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="+31"/>
        <location filename="../ui/routeactions.cpp" line="+14"/>
        <source>Автомат</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <location filename="../ui/routeactions.cpp" line="+5"/>
        <source>Маяки назначены: %1 ППМ</source>
        <translation>Beacons assigned: %1 waypoints</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>ППМ %1: нет маяка ближе %2 км</source>
        <translation>Waypoint %1: no beacon within %2 km</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ППМ %1: нет координат, маяк не назначен</source>
        <translation>Waypoint %1: no position, no beacon assigned</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Маршрут рассчитан: %1 ППМ</source>
        <translation>Route calculated: %1 waypoints</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>ППМ от маяка</source>
        <translation>Waypoint from beacon</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ППМ от маяка: %1</source>
        <translation>Waypoint from beacon: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Отменено: «%1»</source>
        <translation>Undone: “%1”</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Повторено: «%1»</source>
        <translation>Redone: “%1”</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+263"/>
        <source>Экспорт: %1 ППМ в буфере обмена</source>
        <translation>Exported: %1 waypoints to the clipboard</translation>
    </message>
    <message>
        <location filename="../ui/fileactions.cpp" line="+78"/>
        <location filename="../ui/mainwindowui.cpp" line="-6"/>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Загружено: %1, %2 ППМ</source>
        <translation>Loaded: %1, %2 waypoints</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>; значения пересчитаны у %1 ППМ</source>
        <translation>; values recomputed for %1 waypoints</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Файл %1 (.rpl) не сохранит всего, что есть в маршруте:
%2

Всё сохраняет маршрут .rsbn. Сохранить в .rpl?</source>
        <translation>The file %1 (.rpl) cannot keep everything the route holds:
%2

A .rsbn route keeps everything. Save as .rpl?</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Маршрут rsbn-route (*.rsbn)</source>
        <translation>rsbn-route route (*.rsbn)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Маршруты (*.rpl *.rsbn);;Velmarin files (*.rpl)</source>
        <translation>Routes (*.rpl *.rsbn);;Velmarin files (*.rpl)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Файл %1 не найден. Он убран из списка последних файлов.</source>
        <translation>File %1 was not found. It has been removed from the recent files.</translation>
    </message>
    <message>
        <location filename="../ui/variationactions.cpp" line="+64"/>
        <source>Модель WMM не прочитана, склонение не заполнено.
%1</source>
        <translation>The WMM model could not be read; the variation was not filled.
%1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Дата для склонения не принята: %1</source>
        <translation>Date for the variation refused: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Склонение по WMM</source>
        <translation>Variation from WMM</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Склонение по WMM для всех ППМ</source>
        <translation>Variation from WMM for all waypoints</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Склонение не заполнено: %1.
Дата для склонения задаётся в «Настройках».</source>
        <translation>Variation not filled: %1.
The date for the variation is set in “Settings”.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Склонение по WMM на %1: %2 ППМ</source>
        <translation>Variation from WMM for %1: %2 waypoints</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Склонение по WMM на %1:
%2</source>
        <translation>Variation from WMM for %1:
%2</translation>
    </message>
    <message>
        <location filename="../ui/mapdock.cpp" line="+21"/>
        <source>контуры суши не найдены (naturalearth/countries-50m.json)</source>
        <translation>land outlines not found (naturalearth/countries-50m.json)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>К&amp;арта</source>
        <translation>&amp;Map</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить ка&amp;рту...</source>
        <translation>Save ma&amp;p...</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Карта без суши и границ: %1</source>
        <translation>Map without land and borders: %1</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Карты нет: ни у одного ППМ маршрута нет координат.</source>
        <translation>No map: no waypoint of the route has a position.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Карта сохранена: %1</source>
        <translation>Map saved: %1</translation>
    </message>
    <message>
        <location filename="../ui/fileactions.cpp" line="-100"/>
        <location filename="../ui/mainwindowui.cpp" line="+2"/>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Импорт: %1 ППМ из %2 (%3)</source>
        <translation>Imported: %1 waypoints from %2 (%3)</translation>
    </message>
    <message>
        <location filename="../ui/planactions.cpp" line="+77"/>
        <source>%1: формат плана не выбран и не виден по расширению файла; план не записан.</source>
        <translation>%1: no plan format was chosen and the file&apos;s extension names none; the plan was not written.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Экспорт плана (%1): %2</source>
        <translation>Plan exported (%1): %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="-173"/>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>&amp;Опции</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Печать</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Сохранить лист...</source>
        <translation>Save &amp;sheet...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить &amp;PDF...</source>
        <translation>Save &amp;PDF...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Экспорт плана...</source>
        <translation>E&amp;xport plan...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Склонение по &amp;WMM для всех ППМ</source>
        <translation>Variation from &amp;WMM for all waypoints</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Последние файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>П&amp;равка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ППМ</source>
        <translation>Waypoint</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Склонение выбранного ППМ по модели WMM</source>
        <translation>The selected waypoint&apos;s variation from the WMM model</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Склонение</source>
        <translation>Variation</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Маяк</source>
        <translation>Beacon</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>РСБН ID:</source>
        <translation>RSBN ID:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Добавить ППМ</source>
        <translation>Add waypoint</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Удалить ППМ</source>
        <translation>Delete waypoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ППМ от маяка...</source>
        <translation>Waypoint from beacon...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
</context>
<context>
    <name>rsbn::MapWidget</name>
    <message>
        <location filename="../ui/mapwidget.cpp" line="+33"/>
        <source>Карта маршрута</source>
        <translation>Route map</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Весь маршрут</source>
        <translation>Whole route</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показать весь маршрут (Home)</source>
        <translation>Show the whole route (Home)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показать весь маршрут</source>
        <translation>Show the whole route</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Контуры суши не найдены (naturalearth/countries-50m.json)</source>
        <translation>Land outlines not found (naturalearth/countries-50m.json)</translation>
    </message>
</context>
<context>
    <name>rsbn::RouteTableModel</name>
    <message>
        <location filename="../ui/routetablemodel.cpp" line="-26"/>
        <source>Дальность %1 км больше дальности действия РСБН %2 км</source>
        <translation>Range %1 km is beyond the RSBN reach of %2 km</translation>
    </message>
</context>
<context>
    <name>rsbn::SettingsDialog</name>
    <message>
        <location filename="../ui/settingsdialog.cpp" line="+57"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Количество отображаемых символов в имени РСБН</source>
        <translation>Characters shown of a beacon&apos;s name</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Точное количество символов:</source>
        <translation>Exact number of characters:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Количество слов</source>
        <translation>Number of words</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Количество :</source>
        <translation>Count :</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Дальность действия РСБН, км</source>
        <translation>RSBN reach, km</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Дальность, за которой таблица отмечает дальность до маяка</source>
        <translation>The range beyond which the table marks the range to the beacon</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Дата для склонения</source>
        <translation>Date for the variation</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дата, на которую модель WMM даёт склонение ППМ</source>
        <translation>The date for which the WMM model gives the waypoints&apos; variation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сегодня</source>
        <translation>today</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Склонение на день, когда оно заполняется</source>
        <translation>The variation on the day it is filled</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Язык окон; действует со следующего запуска</source>
        <translation>The windows&apos; language; takes effect at the next start</translation>
    </message>
</context>
</TS>
