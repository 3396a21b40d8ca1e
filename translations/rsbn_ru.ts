<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>cli</name>
    <message>
        <location filename="../app/cli/common.cpp" line="+154"/>
        <source>a flight plan: old text plan [flightplan], XML .pln (FSX, P3D, MSFS), X-Plane .fms, .lnmpln or GPX; its format is told from the content</source>
        <translation>план полёта: старый текстовый план [flightplan], XML .pln (FSX, P3D, MSFS), X-Plane .fms, .lnmpln или GPX; формат определяется по содержимому</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the route: a route file (.rpl) or a route document (.rsbn)</source>
        <translation>маршрут: файл маршрута (.rpl) или документ маршрута (.rsbn)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the route to write: a route document when the name ends in .rsbn, else a route file (.rpl)</source>
        <translation>маршрут, который записать: документ маршрута, если имя оканчивается на .rsbn, иначе файл маршрута (.rpl)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the range of RSBN reception (&quot;Дальность действия РСБН, км&quot;), 1 to 20000, default 300; points whose beacon is farther are named in a warning</source>
        <translation>дальность приёма РСБН («Дальность действия РСБН, км»), от 1 до 20000, по умолчанию 300; ППМ, чей маяк дальше, перечисляются в предупреждении</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>the beacon library</source>
        <translation>библиотека маяков</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>comma-separated values instead of aligned columns</source>
        <translation>значения через запятую (CSV) вместо выровненных столбцов</translation>
    </message>
    <message>
        <location filename="../app/cli/plan_commands.cpp" line="+93"/>
        <source>Prints the format found and the number of points.</source>
        <translation>Печатает найденный формат и число ППМ.</translation>
    </message>
    <message>
        <location filename="../app/cli/route_commands.cpp" line="+90"/>
        <source>the nearest library beacon for every point, then calculate</source>
        <translation>Назначает каждому ППМ ближайший маяк из библиотеки и вычисляет маршрут</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The route is calculated anew, as calc does, so no value of an old beacon stays beside a new beacon&apos;s name.</source>
        <translation>Маршрут вычисляется заново, как командой calc, чтобы рядом с именем нового маяка не осталось ни одного значения от прежнего.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>compute azimuth, range, track, course and leg of every point</source>
        <translation>Вычисляет азимут, дальность, ЗПУ, МК и расстояние для каждого ППМ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the route to write (may be ROUTE itself): a route document when the name ends in .rsbn, else a route file (.rpl)</source>
        <translation>маршрут, который записать (может быть и сам ROUTE): документ маршрута, если имя оканчивается на .rsbn, иначе файл маршрута (.rpl)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>also write the route: a route document when the name ends in .rsbn, else a route file (.rpl)</source>
        <translation>записать также маршрут: документ маршрута, если имя оканчивается на .rsbn, иначе файл маршрута (.rpl)</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>print the route table</source>
        <translation>Печатает таблицу маршрута</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Numbers carry the decimal separator of the locale (LC_NUMERIC).</source>
        <translation>Числа печатаются с десятичным разделителем локали (LC_NUMERIC).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>import, assign, calculate and show, in one go</source>
        <translation>Импортирует план, назначает маяки, вычисляет и печатает маршрут — за один вызов</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>fill the variation from the World Magnetic Model first</source>
        <translation>сначала заполнить склонение по Мировой магнитной модели</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>with --magvar: the day of the variation (default: today)</source>
        <translation>с --magvar: дата склонения (по умолчанию сегодня)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>with --magvar: the model&apos;s coefficient file</source>
        <translation>с --magvar: файл коэффициентов модели</translation>
    </message>
    <message>
        <location filename="../app/cli/magvar_command.cpp" line="+59"/>
        <source>the variation (minus the declination) from the World Magnetic Model</source>
        <translation>Заполняет склонение (магнитное склонение с обратным знаком) по Мировой магнитной модели</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;Склонение&quot; is added to the true track to give the magnetic course, so it is minus the declination. The shipped model covers 2025-01-01 to 2029-12-31, another the five years from its epoch. The route is then calculated anew.</source>
        <translation>«Склонение» прибавляется к истинному путевому углу и даёт магнитный курс, поэтому оно равно магнитному склонению с обратным знаком. Поставляемая модель действует с 2025-01-01 по 2029-12-31, другая — пять лет от своей эпохи. После этого маршрут вычисляется заново.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the day of the variation, YYYY-MM-DD (default: today)</source>
        <translation>дата склонения, YYYY-MM-DD (по умолчанию сегодня)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>only point N, counted from 1 as the table&apos;s rows</source>
        <translation>только ППМ номер N, считая с 1, как строки таблицы</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a World Magnetic Model coefficient file, WMM2025 or a later WMM or WMMHR (default: WMM2025, shipped with the program)</source>
        <translation>файл коэффициентов Мировой магнитной модели: WMM2025, более поздняя WMM или WMMHR (по умолчанию — WMM2025, поставляемая с программой)</translation>
    </message>
    <message>
        <location filename="../app/cli/export_command.cpp" line="+114"/>
        <source>the flight data sheet as a workbook and/or its printed pages</source>
        <translation>Выводит лист полётных данных в книгу Excel и/или в страницы для печати (PDF)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>write the sheet as a workbook</source>
        <translation>записать лист в книгу Excel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>write the sheet&apos;s printed pages</source>
        <translation>записать страницы листа для печати</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>also write the clipboard&apos;s HTML table</source>
        <translation>записать также HTML-таблицу, какую получает буфер обмена</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the paper of the workbook and the PDF (default a4)</source>
        <translation>формат бумаги книги и PDF (по умолчанию a4)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a4 or a5</source>
        <translation>a4 или a5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the paper across (default upright)</source>
        <translation>альбомная ориентация бумаги (по умолчанию книжная)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>shorten beacon names by characters (0) or words (1)</source>
        <translation>сокращать имена маяков по символам (0) или по словам (1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>0 or 1</source>
        <translation>0 или 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>how many characters or words; 0 shows whole names</source>
        <translation>сколько символов или слов оставить; 0 — имена целиком</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>At least one of --xlsx and --pdf. All the files are put in place together.</source>
        <translation>Нужен хотя бы один из параметров --xlsx и --pdf. Все файлы появляются на своих местах одновременно.</translation>
    </message>
    <message>
        <location filename="../app/cli/plan_commands.cpp" line="+11"/>
        <source>a plan or route file to another format</source>
        <translation>Переводит план полёта или файл маршрута в другой формат</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the file to write</source>
        <translation>файл, в который записать результат</translation>
    </message>
    <message>
        <location filename="../app/cli/fix_command.cpp" line="+75"/>
        <source>the position at an azimuth and range from a library beacon</source>
        <translation>Вычисляет место по азимуту и дальности от маяка из библиотеки</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the beacon&apos;s name, exactly as in the library</source>
        <translation>имя маяка, в точности как в библиотеке</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>degrees, 0 to less than 360</source>
        <translation>градусы, от 0 до значений меньше 360</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>km, 0 to 20000</source>
        <translation>км, от 0 до 20000</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Prints signed decimal degrees (latitude, longitude), then the program&apos;s text form.</source>
        <translation>Печатает десятичные градусы со знаком (широта, долгота), затем те же координаты в записи программы.</translation>
    </message>
    <message>
        <location filename="../app/cli/map_command.cpp" line="+101"/>
        <source>the route&apos;s map as a PNG, SVG or PDF file</source>
        <translation>Рисует карту маршрута в файл PNG, SVG или PDF</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Drawn by the drawing module, rsbn-route-draw.so (RSBN_DRAW_MODULE names another file).</source>
        <translation>Рисует модуль рисования rsbn-route-draw.so (переменная RSBN_DRAW_MODULE указывает другой файл).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the map file to write</source>
        <translation>файл карты, в который записать результат</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a .png, .svg or .pdf file</source>
        <translation>файлом .png, .svg или .pdf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>also draw the library&apos;s beacons</source>
        <translation>нарисовать также маяки библиотеки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pixels (default 1280x800)</source>
        <translation>пиксели (по умолчанию 1280x800)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>WIDTHxHEIGHT in pixels, each side from 16 to %1</source>
        <translation>вида ШИРИНАxВЫСОТА в пикселях, каждая сторона от 16 до %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the range ring around the route&apos;s beacons (default 300; 0 draws none)</source>
        <translation>круг дальности вокруг маяков маршрута (по умолчанию 300; 0 — без кругов)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>draw point N&apos;s line from its beacon, N counted from 1</source>
        <translation>нарисовать линию от маяка к ППМ номер N, считая с 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the land outlines (default: the ones the program ships)</source>
        <translation>контуры суши (по умолчанию — поставляемые с программой)</translation>
    </message>
    <message>
        <location filename="../app/cli/program.cpp" line="+40"/>
        <source>Examples (in the folder of the sample data, examples/):</source>
        <translation>Примеры (в папке с примерами данных, examples/):</translation>
    </message>
    <message>
        <location filename="../app/cli/common.cpp" line="-160"/>
        <source>%1: error: %2</source>
        <translation>%1: ошибка: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: warning: %2</source>
        <translation>%1: предупреждение: %2</translation>
    </message>
    <message>
        <location filename="../app/cli/program.cpp" line="+70"/>
        <source>missing %1</source>
        <translation>не задан %1</translation>
    </message>
    <message>
        <location filename="../app/cli/common.cpp" line="+79"/>
        <location filename="../app/cli/plan_commands.cpp" line="-33"/>
        <source>%1: the values stored for %2 points differ from what their positions give; the true values are used</source>
        <translation>%1: значения, записанные для точек (%2), расходятся с тем, что дают их координаты; взяты верные значения</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no beacons in the library</source>
        <translation>в библиотеке нет ни одного маяка</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 and %2 name the same file, %3</source>
        <translation>%1 и %2 указывают на один и тот же файл, %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 names %2, %3, which would be lost</source>
        <translation>%1 указывает на %2, %3, и он был бы потерян</translation>
    </message>
    <message>
        <location filename="../app/cli/export_command.cpp" line="-75"/>
        <source>the route is empty, there is no sheet to export</source>
        <translation>маршрут пуст, выводить в лист нечего</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the flight data sheet failed: %1</source>
        <translation>лист полётных данных не удалось составить: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>missing --xlsx or --pdf</source>
        <translation>не задан ни --xlsx, ни --pdf</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>--pdf: this build has no PDF output (it was built without Qt)</source>
        <translation>--pdf: эта сборка не умеет выводить PDF (она собрана без Qt)</translation>
    </message>
    <message>
        <location line="-10"/>
        <location filename="../app/cli/map_command.cpp" line="-77"/>
        <source>the input route</source>
        <translation>входной маршрут</translation>
    </message>
    <message>
        <location filename="../app/cli/fix_command.cpp" line="-23"/>
        <source>no beacon named &apos;%1&apos; (names are matched exactly)</source>
        <translation>нет маяка с именем «%1» (имена сравниваются точно)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: %2 beacons named &apos;%3&apos;; the first is used, channel %4 at %5</source>
        <translation>%1: маяков с именем «%3»: %2; взят первый, канал %4, координаты %5</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>no position for beacon &apos;%1&apos;</source>
        <translation>для маяка «%1» место не вычисляется</translation>
    </message>
    <message>
        <location filename="../app/cli/magvar_command.cpp" line="-48"/>
        <source>--point %1: %2 has %3 points</source>
        <translation>--point %1: в %2 всего ППМ: %3</translation>
    </message>
    <message>
        <location filename="../app/cli/program.cpp" line="-93"/>
        <source>usage: %1</source>
        <translation>использование: %1</translation>
    </message>
    <message>
        <location line="+176"/>
        <source>See &apos;%1&apos;.</source>
        <translation>Подробнее: «%1».</translation>
    </message>
    <message>
        <location line="-143"/>
        <source>Positionals</source>
        <translation>Аргументы</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Example:</source>
        <translation>Пример:</translation>
    </message>
    <message>
        <location line="-95"/>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unexpected argument %1</source>
        <translation>лишний аргумент %1</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>missing input file</source>
        <translation>не задан входной файл</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+115"/>
        <source>missing command</source>
        <translation>не задана команда</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>cannot read the command line: %1</source>
        <translation>не удаётся разобрать командную строку: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>unknown command %1; did you mean &apos;%2&apos;?</source>
        <translation>неизвестная команда %1; может быть, «%2»?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown command %1</source>
        <translation>неизвестная команда %1</translation>
    </message>
    <message>
        <location line="-85"/>
        <source>Routes for flying with RSBN radio navigation beacons: the route&apos;s azimuths, ranges, tracks and courses, its flight data sheet and its map, without a window.</source>
        <translation>Маршруты для полётов по радиомаякам РСБН: азимуты, дальности, ЗПУ и МК маршрута, его лист полётных данных и карта — без окна.</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Exit status: 0 done, 1 a file could not be read, parsed or written (the message names the file and the line), 2 a mistake on the command line. Warnings go to standard error and leave the status 0.
Inputs are regular files or pipes of at most 256 MB; outputs are regular files, written atomically: a failure leaves the old file.
A route written by a command is a route document when its name ends in .rsbn, and a route file (.rpl) otherwise.
Run &apos;rsbn-route-cli COMMAND --help&apos; for a command&apos;s options.</source>
        <translation>Код завершения: 0 — выполнено, 1 — файл не удалось прочитать, разобрать или записать (сообщение называет файл и строку), 2 — ошибка в командной строке. Предупреждения выводятся в стандартный поток ошибок и не меняют код 0.
Входные файлы — обычные файлы или каналы не больше 256 МБ; выходные — обычные файлы, записываемые атомарно: при сбое остаётся прежний файл.
Маршрут, который записывает команда, — документ маршрута, если имя оканчивается на .rsbn, иначе файл маршрута (.rpl).
Параметры команды: &apos;rsbn-route-cli COMMAND --help&apos;.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>%1 needs %2</source>
        <translation>%1 действует только вместе с %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 needs a value</source>
        <translation>для %1 не задано значение</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 must be %2, not &apos;%3&apos;</source>
        <translation>%1 должен быть %2, а не «%3»</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 takes no value, not &apos;%2&apos;</source>
        <translation>%1 не принимает значения, а задано «%2»</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print this help message and exit</source>
        <translation>Печатает эту справку и завершает работу</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print the version and exit</source>
        <translation>Печатает версию и завершает работу</translation>
    </message>
    <message>
        <location filename="../app/cli/draw_module.cpp" line="+23"/>
        <location filename="../app/cli/main.cpp" line="+39"/>
        <source>not enough memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <location filename="../app/cli/main.cpp" line="+8"/>
        <source>cannot write to standard output</source>
        <translation>не удаётся писать в стандартный вывод</translation>
    </message>
    <message>
        <location filename="../app/cli/map_command.cpp" line="+13"/>
        <source>--select: a point from 1 to %1</source>
        <translation>--select: номер ППМ от 1 до %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no land outlines found (naturalearth/countries-50m.json); the map shows the sea only</source>
        <translation>контуры суши не найдены (naturalearth/countries-50m.json); на карте будет только море</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>no point of the route has a position, there is no map</source>
        <translation>ни у одного ППМ маршрута нет координат, карту не построить</translation>
    </message>
    <message>
        <location filename="../app/cli/plan_commands.cpp" line="-56"/>
        <source>%1: %2, 1 point</source>
        <translation>%1: %2, 1 ППМ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2, %3 points</source>
        <translation>%1: %2, ППМ: %3</translation>
    </message>
    <message>
        <location line="+22"/>
        <location filename="../app/cli/route_commands.cpp" line="-82"/>
        <source>the input plan</source>
        <translation>входной план</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>a flight plan of any format to a route</source>
        <translation>Переводит план полёта любого формата в маршрут</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>a flight plan of any format, or a route</source>
        <translation>план полёта любого формата или маршрут</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the format to write (default: by OUT&apos;s extension; .pln is msfs, .rsbn a route document)</source>
        <translation>формат записи (по умолчанию — по расширению OUT; .pln означает msfs, .rsbn — документ маршрута)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>one of %1</source>
        <translation>одним из: %1</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>cannot tell the format of %1 from its extension; give --format %2</source>
        <translation>по расширению не определить формат %1; задайте --format %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the input</source>
        <translation>входной файл</translation>
    </message>
    <message>
        <location filename="../app/cli/draw_open.cpp" line="+41"/>
        <source>cannot use the drawing module, which draws maps and PDF pages: %1</source>
        <translation>не удаётся использовать модуль рисования, который рисует карты и страницы PDF: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the program&apos;s own folder is unknown</source>
        <translation>папка самой программы неизвестна</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is not the drawing module of this program</source>
        <translation>это не модуль рисования этой программы</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it comes from another build (version %1), not from this program&apos;s (version %2)</source>
        <translation>он из другой сборки (версия %1), а не из сборки этой программы (версия %2)</translation>
    </message>
    <message>
        <location filename="../app/cli/options.cpp" line="+33"/>
        <source>a whole number</source>
        <translation>целым числом</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>a number</source>
        <translation>числом</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>from %1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1 or more</source>
        <translation>не меньше %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>from %1 to less than %2</source>
        <translation>от %1 до значений меньше %2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>a date YYYY-MM-DD</source>
        <translation>датой вида YYYY-MM-DD</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <location filename="../core/atomicfile.cpp" line="+21"/>
        <source>cannot keep the old file: %1</source>
        <translation>не удаётся сохранить прежний файл: %1</translation>
    </message>
    <message>
        <location filename="../core/savecalls.cpp" line="+88"/>
        <source>the file is not writable for you (mode %1, owner %2)</source>
        <translation>у вас нет права записи в этот файл (права %1, владелец %2)</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>too many levels of symbolic links</source>
        <translation>слишком много уровней символических ссылок</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file (a device, FIFO or socket)</source>
        <translation>это не обычный файл (устройство, FIFO или сокет)</translation>
    </message>
    <message>
        <location filename="../core/atomicfile.cpp" line="+237"/>
        <source>saved, but the folder could not be synced to disk: %1</source>
        <translation>сохранено, но папку не удалось записать на диск: %1</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>the old file could not be put back (%1); it is kept as %2</source>
        <translation>прежний файл не удалось вернуть на место (%1); он сохранён как %2</translation>
    </message>
    <message>
        <location filename="../core/libraries/common.cpp" line="+77"/>
        <location filename="../core/numbers.cpp" line="+125"/>
        <source>%1 is not a valid floating point value</source>
        <translation>%1 — не дробное число</translation>
    </message>
    <message>
        <location filename="../core/beacons.cpp" line="+21"/>
        <location filename="../core/libraries/rsbndb.cpp" line="+22"/>
        <source>fewer than five fields before the name (each field ends with one blank)</source>
        <translation>перед названием меньше пяти полей (каждое поле заканчивается одним пробелом)</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../core/libraries/common.cpp" line="+28"/>
        <location filename="../core/libraries/rsbndb.cpp" line="+12"/>
        <source>impossible position: %1</source>
        <translation>невозможные координаты: %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <location filename="../core/libraries/common.cpp" line="-82"/>
        <source>%1 more bad lines skipped (the first %2 are listed)</source>
        <translation>пропущено ещё ошибочных строк: %1 (перечислены первые %2)</translation>
    </message>
    <message>
        <location filename="../core/calendar.cpp" line="+29"/>
        <source>%1 is not a date of the form YYYY-MM-DD</source>
        <translation>%1 — не дата вида ГГГГ-ММ-ДД</translation>
    </message>
    <message>
        <location filename="../core/diagnostic.cpp" line="+11"/>
        <source>%1, line %2, column %3: %4</source>
        <translation>%1, строка %2, позиция %3: %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, line %2: %3</source>
        <translation>%1, строка %2: %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../core/formats/miz.cpp" line="+145"/>
        <location filename="../core/formats/rsbn.cpp" line="+99"/>
        <location filename="../core/outlines.cpp" line="+28"/>
        <location filename="../core/plans/common.cpp" line="+55"/>
        <location filename="../core/plans/fms.cpp" line="+140"/>
        <location filename="../core/plans/gpx.cpp" line="+57"/>
        <location filename="../core/plans/lnmpln.cpp" line="+39"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 and %2 more</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message>
        <location filename="../core/display.cpp" line="+70"/>
        <source>point %1 %2 %3 km from %4</source>
        <translation>точка %1 %2 в %3 км от %4</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>beyond the RSBN reach of %1 km: %2</source>
        <translation>за пределами дальности действия РСБН %1 км: %2</translation>
    </message>
    <message>
        <location filename="../core/files.cpp" line="+23"/>
        <source>cannot read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot read: larger than %1 MB, the most an input file may hold</source>
        <translation>не удаётся прочитать: больше %1 МБ — наибольшего размера входного файла</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>cannot read: larger than %1 bytes, the most an input file may hold</source>
        <translation>не удаётся прочитать: больше %1 байт — наибольшего размера входного файла</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot read: it is a folder</source>
        <translation>не удаётся прочитать: это папка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot read: it is not a regular file or a pipe (a device or socket)</source>
        <translation>не удаётся прочитать: это не обычный файл и не канал (устройство или сокет)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>cannot save: %1</source>
        <translation>не удаётся сохранить: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../core/formats/miz.cpp" line="+83"/>
        <location line="+11"/>
        <location filename="../core/formats/rpl.cpp" line="+284"/>
        <location filename="../core/libraries/dcsbeacons.cpp" line="+253"/>
        <location filename="../core/plans/fs9.cpp" line="+263"/>
        <source>not enough memory to read it</source>
        <translation>недостаточно памяти, чтобы прочитать файл</translation>
    </message>
    <message>
        <location filename="../core/libraries/common.cpp" line="+71"/>
        <location filename="../core/numbers.cpp" line="-62"/>
        <location filename="../core/plans/fs9.cpp" line="-229"/>
        <source>%1 is not a valid integer value</source>
        <translation>%1 — не целое число</translation>
    </message>
    <message>
        <location filename="../core/plans/fs9.cpp" line="+87"/>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>lines %1</source>
        <translation>строки %1</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>not a flight plan: the file is empty</source>
        <translation>это не план полёта: файл пуст</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>not a flight plan: the first line must be &quot;[flightplan]&quot; (XML flight plans are not read)</source>
        <translation>это не план полёта: первая строка должна быть &quot;[flightplan]&quot; (планы полёта в XML не читаются)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not a flight plan: the first line must be &quot;[flightplan]&quot;</source>
        <translation>это не план полёта: первая строка должна быть &quot;[flightplan]&quot;</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>waypoint %1 has an impossible position: %2</source>
        <translation>у ППМ %1 невозможные координаты: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 more waypoints have impossible positions (the first %2 are listed)</source>
        <translation>ещё ППМ с невозможными координатами: %1 (перечислены первые %2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>incomplete waypoint lines skipped: %1</source>
        <translation>пропущены неполные строки ППМ: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>waypoint lines without a hemisphere letter took it from an earlier line: %1</source>
        <translation>строки ППМ без буквы полушария взяли её из предыдущей строки: %1</translation>
    </message>
    <message>
        <location filename="../core/geo.cpp" line="+23"/>
        <source>latitude degrees %1 are negative</source>
        <translation>градусы широты %1 отрицательны</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude degrees %1 are negative</source>
        <translation>градусы долготы %1 отрицательны</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>latitude minutes are negative or not a number</source>
        <translation>минуты широты отрицательны или не число</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude minutes are negative or not a number</source>
        <translation>минуты долготы отрицательны или не число</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>latitude minutes of 60 or more</source>
        <translation>минуты широты 60 или больше</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude minutes of 60 or more</source>
        <translation>минуты долготы 60 или больше</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../core/plans/fs9.cpp" line="-165"/>
        <source>latitude over 90°</source>
        <translation>широта больше 90°</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../core/plans/fs9.cpp" line="+0"/>
        <source>longitude over 180°</source>
        <translation>долгота больше 180°</translation>
    </message>
    <message>
        <location filename="../core/magvar.cpp" line="+45"/>
        <source>the coefficient %1 is beyond %2 nT either way</source>
        <translation>коэффициент %1 по модулю больше %2 нТл</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the yearly change %1 is beyond %2 nT either way</source>
        <translation>годовое изменение %1 по модулю больше %2 нТл</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>the epoch %1 is not a whole year from %2 to %3</source>
        <translation>эпоха %1 — не целый год от %2 до %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the model&apos;s name %1 is not printable text</source>
        <translation>название модели %1 — не печатный текст</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the release date %1 is not of the form MM/DD/YYYY</source>
        <translation>дата выпуска %1 не в виде ММ/ДД/ГГГГ</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>%1 is outside the validity of %2: valid from %3 to %4</source>
        <translation>%1 — вне срока действия %2: модель действует с %3 по %4</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>degree %1 ends before its order %2</source>
        <translation>степень %1 кончается раньше порядка %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the coefficients end at degree %1, before %2</source>
        <translation>коэффициенты кончаются на степени %1, не доходя до %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>degree %1 and order %2 where degree %3 and order %4 come next</source>
        <translation>степень %1 и порядок %2 там, где следуют степень %3 и порядок %4</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>order 0 has no h: its h and change must be 0</source>
        <translation>у порядка 0 нет h: h и его изменение должны быть 0</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <location line="-222"/>
        <source>the first line must hold epoch, name and date</source>
        <translation>в первой строке должны быть эпоха, название и дата</translation>
    </message>
    <message>
        <location line="+202"/>
        <source>a coefficient line has six fields: n m g h g&apos; h&apos;</source>
        <translation>в строке коэффициентов шесть полей: n m g h g&apos; h&apos;</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>the closing line of 9s is missing</source>
        <translation>нет завершающей строки из девяток</translation>
    </message>
    <message>
        <location filename="../core/outlines.cpp" line="+4"/>
        <source>not an object</source>
        <translation>не объект</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no &quot;%1&quot;</source>
        <translation>нет &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../core/formats/rsbn.cpp" line="-33"/>
        <source>%1 is not an object</source>
        <translation>%1 — не объект</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../core/outlines.cpp" line="+5"/>
        <source>not a number</source>
        <translation>не число</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>not a text</source>
        <translation>не текст</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>not a whole number</source>
        <translation>не целое число</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 has a latitude or a longitude alone</source>
        <translation>у %1 есть только широта или только долгота</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1, &quot;%2&quot;: %3</source>
        <translation>%1, «%2»: %3</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1: unknown beacon kind %2</source>
        <translation>%1: неизвестный тип маяка %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: channel band %2 is neither X nor Y</source>
        <translation>%1: диапазон канала %2 — не X и не Y</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>point %1</source>
        <translation>точка %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the beacon of point %1</source>
        <translation>маяк точки %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the document</source>
        <translation>документ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not a route document (no &quot;format&quot;: &quot;rsbn-route&quot;)</source>
        <translation>не документ маршрута (нет «format»: «rsbn-route»)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a route document of version %1, newer than this program reads (version %2 and older)</source>
        <translation>документ маршрута версии %1 — новее, чем читает эта программа (версии %2 и старше)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>version %1 is no version of the route document</source>
        <translation>версии %1 у документа маршрута не бывает</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the route&apos;s data</source>
        <translation>данные маршрута</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;points&quot; is not a list</source>
        <translation>«points» — не список</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>not a route document: %1</source>
        <translation>не документ маршрута: %1</translation>
    </message>
    <message>
        <location filename="../core/outlines.cpp" line="+2"/>
        <source>not a finite number</source>
        <translation>не конечное число</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>not a pair of numbers</source>
        <translation>не пара чисел</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+68"/>
        <location line="+10"/>
        <location line="+98"/>
        <source>not an array</source>
        <translation>не массив</translation>
    </message>
    <message>
        <location line="-171"/>
        <source>not a list of two or more points</source>
        <translation>не список из двух или более точек</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>not a position</source>
        <translation>не координаты</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>outside the earth&apos;s latitudes and longitudes</source>
        <translation>вне земных широт и долгот</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>not a list of arc indices</source>
        <translation>не список номеров дуг</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>an arc index is not a whole number</source>
        <translation>номер дуги — не целое число</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>arc %1 does not exist (there are %2)</source>
        <translation>дуги %1 нет (всего дуг: %2)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>a polygon is not a list of rings</source>
        <translation>многоугольник — не список контуров</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>not JSON: %1</source>
        <translation>это не JSON: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not a TopoJSON topology (no &quot;type&quot;: &quot;Topology&quot;)</source>
        <translation>это не топология TopoJSON (нет &quot;type&quot;: &quot;Topology&quot;)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>not a topology of land and countries: %1</source>
        <translation>это не топология суши и стран: %1</translation>
    </message>
    <message>
        <location filename="../core/plans/common.cpp" line="-4"/>
        <source>%1 as %2</source>
        <translation>%1 как %2</translation>
    </message>
    <message>
        <location filename="../core/geo.cpp" line="+66"/>
        <location filename="../core/libraries/common.cpp" line="+8"/>
        <source>latitude %1 is beyond 90 degrees</source>
        <translation>широта %1 больше 90 градусов</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../core/libraries/common.cpp" line="+2"/>
        <source>longitude %1 is beyond 180 degrees</source>
        <translation>долгота %1 больше 180 градусов</translation>
    </message>
    <message>
        <location filename="../core/libraries/common.cpp" line="+15"/>
        <source>a quoted field is not closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>text after the closing quote of a field</source>
        <translation>текст после закрывающей кавычки поля</translation>
    </message>
    <message>
        <location filename="../core/plans/common.cpp" line="+32"/>
        <source>waypoint %1%2</source>
        <extracomment>%1: the waypoint&apos;s number in the plan; %2: empty, or a blank and its quoted name</extracomment>
        <translation>ППМ %1%2</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>the route has no points: nothing to write</source>
        <translation>в маршруте нет точек: записывать нечего</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it has no position</source>
        <translation>у неё нет координат</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>point %1 %2: %3</source>
        <translation>точка %1 %2: %3</translation>
    </message>
    <message>
        <location filename="../core/plans/detect.cpp" line="+63"/>
        <source>not a flight plan of a known format (old text plan &quot;[flightplan]&quot;, XML .pln, X-Plane .fms, .lnmpln, GPX, route file)</source>
        <translation>это не план полёта известного формата (старый текстовый план &quot;[flightplan]&quot;, XML .pln, X-Plane .fms, .lnmpln, GPX, файл маршрута)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>a route file, not a flight plan: it is loaded, not imported</source>
        <translation>это файл маршрута, а не план полёта: его открывают, а не импортируют</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1: its XML root is %2</source>
        <translation>%1: его корневой элемент XML — %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the file is empty: not a flight plan</source>
        <translation>файл пуст: это не план полёта</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../core/plans/fs9.cpp" line="+171"/>
        <source>the plan holds no waypoints (read as %1)</source>
        <translation>в плане нет ППМ (прочитан как %1)</translation>
    </message>
    <message>
        <location line="+39"/>
        <location filename="../core/plans/fs9.cpp" line="+1"/>
        <source>FS2004 flight plan</source>
        <translation>план полёта FS2004</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>FSX/P3D/MSFS flight plan</source>
        <translation>план полёта FSX/P3D/MSFS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>X-Plane flight plan</source>
        <translation>план полёта X-Plane</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Little Navmap flight plan</source>
        <translation>план полёта Little Navmap</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>GPX file</source>
        <translation>файл GPX</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>route file</source>
        <translation>файл маршрута</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>route document</source>
        <translation>документ маршрута</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Flight plans (%1)</source>
        <translation>Планы полёта (%1)</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>names written changed to fit the %1 format</source>
        <translation>названия изменены при записи под формат «%1»</translation>
    </message>
    <message>
        <location filename="../core/plans/fms.cpp" line="-38"/>
        <source>X-Plane plan version %1 is not read (3 and 1100 are)</source>
        <translation>план X-Plane версии %1 не читается (читаются версии 3 и 1100)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 is not a waypoint row: type, identifier, via, altitude, latitude and longitude</source>
        <translation>%1 — не строка ППМ: тип, идентификатор, via, высота, широта и долгота</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not a waypoint row: type, identifier, altitude, latitude and longitude</source>
        <translation>%1 — не строка ППМ: тип, идентификатор, высота, широта и долгота</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1: altitude, latitude and longitude must be decimal numbers, not %2</source>
        <translation>%1: высота, широта и долгота должны быть десятичными числами, а не %2</translation>
    </message>
    <message>
        <location filename="../core/plans/gpx.cpp" line="-35"/>
        <source>%1: no position (the %2 attribute is missing)</source>
        <translation>%1: нет координат (нет атрибута %2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2 %3 is not a decimal number</source>
        <translation>%1: %2 %3 — не десятичное число</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>the file holds %1 routes; the first was read</source>
        <translation>маршрутов в файле: %1; прочитан первый</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>no route and no waypoints in the file: the track&apos;s %1 points became route points (the first of %2 tracks)</source>
        <translation>в файле нет ни маршрута, ни путевых точек: точки трека (%1) стали точками маршрута (первого трека из %2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no route and no waypoints in the file: the track&apos;s %1 points became route points</source>
        <translation>в файле нет ни маршрута, ни путевых точек: точки трека (%1) стали точками маршрута</translation>
    </message>
    <message>
        <location filename="../core/plans/lnmpln.cpp" line="-13"/>
        <source>%1: no position (a Pos element with Lat and Lon)</source>
        <translation>%1: нет координат (элемента Pos с Lat и Lon)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: Lat %2 or Lon %3 is not a decimal number</source>
        <translation>%1: Lat %2 или Lon %3 — не десятичное число</translation>
    </message>
    <message>
        <location filename="../core/plans/pln.cpp" line="+61"/>
        <source>no latitude</source>
        <translation>нет широты</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no longitude</source>
        <translation>нет долготы</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>latitude without N or S</source>
        <translation>широта без N или S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude without E or W</source>
        <translation>долгота без E или W</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>latitude without whole degrees</source>
        <translation>широта без целых градусов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude without whole degrees</source>
        <translation>долгота без целых градусов</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>latitude without a degree mark</source>
        <translation>широта без знака градуса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude without a degree mark</source>
        <translation>долгота без знака градуса</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>latitude without minutes</source>
        <translation>широта без минут</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude without minutes</source>
        <translation>долгота без минут</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>latitude without its seconds mark</source>
        <translation>широта без знака секунд</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude without its seconds mark</source>
        <translation>долгота без знака секунд</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>latitude with minutes or seconds of 60 or more</source>
        <translation>широта с минутами или секундами 60 или больше</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>longitude with minutes or seconds of 60 or more</source>
        <translation>долгота с минутами или секундами 60 или больше</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>no comma after the latitude</source>
        <translation>нет запятой после широты</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>no FlightPlan.FlightPlan element in the plan</source>
        <translation>в плане нет элемента FlightPlan.FlightPlan</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 of %2 waypoints have no position (%3): the plan names its waypoints only; save it again with positions</source>
        <translation>ППМ без координат: %1 из %2 (%3): в плане только названия ППМ; сохраните его заново с координатами</translation>
    </message>
    <message>
        <location filename="../core/plans/xml.cpp" line="+84"/>
        <source>too large to read as XML</source>
        <translation>слишком велик, чтобы прочитать его как XML</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>malformed XML: %1</source>
        <translation>ошибка в XML: %1</translation>
    </message>
    <message>
        <location filename="../core/formats/rpl.cpp" line="-96"/>
        <source>waypoint %1</source>
        <extracomment>%1: what is wrong with the waypoint&apos;s position, &quot;latitude over 90°&quot;</extracomment>
        <translation>у ППМ %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>beacon %1</source>
        <extracomment>%1: what is wrong with the beacon&apos;s position, &quot;latitude over 90°&quot;</extracomment>
        <translation>у маяка %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>waypoint %1; beacon %2</source>
        <extracomment>%1, %2: what is wrong with the waypoint&apos;s and the beacon&apos;s positions</extracomment>
        <translation>у ППМ %1; у маяка %2</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>ignored %1 bytes at the end (an incomplete point record)</source>
        <translation>пропущено байт в конце: %1 (неполная запись точки)</translation>
    </message>
    <message>
        <location line="-112"/>
        <source>hemisphere flag %1 is neither 0 nor 1</source>
        <translation>признак полушария %1 — не 0 и не 1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a value that is not a finite number</source>
        <translation>значение, которое не является конечным числом</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a name with control characters: not text</source>
        <translation>в имени управляющие символы: это не текст</translation>
    </message>
    <message>
        <location line="+136"/>
        <source>record %1 cannot be a route point: %2</source>
        <translation>запись %1 не может быть точкой маршрута: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>record %1 (%2) cannot be a route point: %3</source>
        <translation>запись %1 (%2) не может быть точкой маршрута: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>point %1 %2 has an impossible position, kept as stored: %3</source>
        <translation>у точки %1 %2 невозможные координаты, оставлены как в файле: %3</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 more points have impossible positions (the first %2 are listed)</source>
        <translation>ещё точек с невозможными координатами: %1 (перечислены первые %2)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>not a route file (it does not start with &quot;RaPl&quot;)</source>
        <translation>это не файл маршрута (он не начинается с &quot;RaPl&quot;)</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>%1 names longer than 99 characters are cut</source>
        <translation>имён длиннее 99 символов, они обрезаны: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 names have letters outside code page 1251, written as &quot;?&quot;</source>
        <translation>имён с буквами вне кодовой страницы 1251, записаны как «?»: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 altitudes are left out</source>
        <translation>высот не записано: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 points without a position are written at 0° N 0° E</source>
        <translation>точек без координат, записаны в 0° с. ш. 0° в. д.: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 beacons of kinds other than RSBN are written as RSBN beacons</source>
        <translation>маяков не РСБН, записаны как маяки РСБН: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 beacons lose their ident, frequency, elevation or rated range</source>
        <translation>маяков теряют позывной, частоту, высоту или дальность действия: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the route&apos;s name, departure, destination and cruise altitude are left out</source>
        <translation>название маршрута, аэродромы вылета и назначения и высота полёта не записаны</translation>
    </message>
    <message>
        <location filename="../core/routemagvar.cpp" line="+20"/>
        <source>variation not filled: the waypoint has no position</source>
        <translation>склонение не заполнено: у ППМ нет координат</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>variation not filled: waypoint %1</source>
        <translation>склонение не заполнено: у ППМ %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>in the blackout zone near a magnetic pole (horizontal field %1 nT, under %2 nT): the variation is unreliable and a compass unusable</source>
        <translation>в зоне вблизи магнитного полюса, где компас не работает (горизонтальная составляющая поля %1 нТл, меньше %2 нТл): склонение недостоверно, компасом пользоваться нельзя</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>in the caution zone near a magnetic pole (horizontal field %1 nT, under %2 nT): the variation may be unreliable</source>
        <translation>в зоне осторожности вблизи магнитного полюса (горизонтальная составляющая поля %1 нТл, меньше %2 нТл): склонение может быть недостоверным</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the magnetic model is not loaded</source>
        <translation>магнитная модель не загружена</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is not a date</source>
        <translation>%1 — не дата</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>point %1 (%2): %3</source>
        <translation>точка %1 (%2): %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>point %1: %2</source>
        <translation>точка %1: %2</translation>
    </message>
    <message>
        <location filename="../export/clipboard.cpp" line="+23"/>
        <source>there is no clipboard</source>
        <translation>нет буфера обмена</translation>
    </message>
    <message>
        <location filename="../export/mapfile.cpp" line="+45"/>
        <source>the map of %1x%2 pixels does not fit in memory</source>
        <translation>карта размером %1x%2 пикселей не помещается в памяти</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the PNG image could not be made</source>
        <translation>не удалось создать изображение PNG</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the SVG drawing could not be started</source>
        <translation>не удалось начать рисунок SVG</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>the PDF page could not be started</source>
        <translation>не удалось начать страницу PDF</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>a map file is .png, .svg or .pdf</source>
        <translation>файл карты должен быть .png, .svg или .pdf</translation>
    </message>
    <message>
        <location filename="../export/sheetpaint.cpp" line="+242"/>
        <source>the pages could not be started</source>
        <translation>не удалось начать страницы</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>page %1 could not be started</source>
        <translation>не удалось начать страницу %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the pages could not be finished</source>
        <translation>не удалось завершить страницы</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the PDF&apos;s page layout is not valid</source>
        <translation>недопустимые параметры страницы PDF</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the PDF could not be made: %1</source>
        <translation>не удалось создать PDF: %1</translation>
    </message>
    <message>
        <location filename="../export/sheetwriter.cpp" line="+57"/>
        <source>cannot put the sheet on the clipboard: %1</source>
        <translation>не удаётся поместить таблицу в буфер обмена: %1</translation>
    </message>
    <message>
        <location filename="../export/sheetxlsx.cpp" line="+149"/>
        <source>cannot create the workbook</source>
        <translation>не удаётся создать книгу Excel</translation>
    </message>
    <message>
        <location filename="../core/figures.cpp" line="+78"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 of %2 points have no beacon within %3 km: %4</source>
        <translation>у %1 из %2 ППМ нет маяка ближе %3 км: %4</translation>
    </message>
    <message>
        <location filename="../core/beaconindex.cpp" line="+22"/>
        <location filename="../core/libraries/beaconcsv.cpp" line="+80"/>
        <location filename="../core/libraries/navaids.cpp" line="+69"/>
        <source>unknown beacon kind %1</source>
        <translation>неизвестный тип маяка %1</translation>
    </message>
    <message>
        <location filename="../core/libraries/beaconcsv.cpp" line="-11"/>
        <source>%1 is not a channel</source>
        <translation>%1 — не канал</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../core/libraries/navaids.cpp" line="-6"/>
        <source>%1 fields where the header names %2</source>
        <translation>полей %1, а в заголовке их %2</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>the header does not name the columns of a beacon CSV library: %1</source>
        <translation>заголовок не называет столбцы библиотеки маяков CSV: %1</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>%1 beacons left out: they have no position on the earth</source>
        <translation>не записано маяков без места на земле: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../core/libraries/rsbndb.cpp" line="+90"/>
        <source>%1 beacons left out: their names hold a line break</source>
        <translation>не записано маяков с переводом строки в названии: %1</translation>
    </message>
    <message>
        <location filename="../core/libraries/library.cpp" line="+111"/>
        <source>not a beacon library of a known format (RSBN.db, navaids.csv, earth_nav.dat, rsbn.dat, the program&apos;s CSV, Beacons.lua)</source>
        <translation>не библиотека маяков известного формата (RSBN.db, navaids.csv, earth_nav.dat, rsbn.dat, CSV программы, Beacons.lua)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>DCS Beacons.lua libraries cannot be read by this program</source>
        <translation>библиотеки DCS Beacons.lua эта программа читать не умеет</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>cannot save: the program writes no %1 files</source>
        <translation>не удаётся сохранить: файлы %1 программа не пишет</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: not loaded</source>
        <translation>%1: не загружена</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>skipped lines: %1</source>
        <translation>пропущено строк: %1</translation>
    </message>
    <message>
        <location filename="../core/libraries/listing.cpp" line="+50"/>
        <source>%1 kHz</source>
        <translation>%1 кГц</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 MHz</source>
        <translation>%1 МГц</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
    <message>
        <location filename="../core/libraries/navaids.cpp" line="+19"/>
        <source>%1 is not a TACAN channel</source>
        <translation>%1 — не канал TACAN</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the header does not name the columns of navaids.csv</source>
        <translation>заголовок не называет столбцы navaids.csv</translation>
    </message>
    <message>
        <location filename="../core/libraries/rsbndat.cpp" line="+35"/>
        <source>%1 fields separated by | where %2 are expected</source>
        <translation>полей через | %1, а нужно %2</translation>
    </message>
    <message>
        <location filename="../core/libraries/rsbndb.cpp" line="-10"/>
        <source>%1 beacons left out: RSBN.db holds RSBN beacons only</source>
        <translation>не записано маяков: %1, в RSBN.db бывают только маяки РСБН</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 beacons left out: RSBN.db holds positions north and east only</source>
        <translation>не записано маяков: %1, в RSBN.db бывают только северные и восточные координаты</translation>
    </message>
    <message>
        <location filename="../core/libraries/xplanenav.cpp" line="+73"/>
        <source>the row ends before the ident</source>
        <translation>строка кончается до идентификатора</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>not an earth_nav.dat file of a version from %1 to %2 (its first line is I or A, its second the version)</source>
        <translation>не файл earth_nav.dat версии от %1 до %2 (его первая строка — I или A, вторая — версия)</translation>
    </message>
    <message>
        <location filename="../core/formats/miz.cpp" line="-195"/>
        <source>%1: %2; names are shown as their keys</source>
        <translation>%1: %2; имена показаны ключами словаря</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>group %1, point %2: %3</source>
        <translation>группа %1, точка %2: %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>group %1</source>
        <translation>группа %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>no position (x and y in metres)</source>
        <translation>нет координат (x и y в метрах)</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../core/libraries/dcsbeacons.cpp" line="-93"/>
        <source>position %1, %2 lies outside the map of %3</source>
        <translation>положение %1, %2 лежит за пределами карты %3</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>the mission names no terrain (mission.theatre)</source>
        <translation>в миссии не указана карта (mission.theatre)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the mission&apos;s terrain %1 is not known; the known terrains are %2</source>
        <translation>карта миссии %1 неизвестна; известные карты: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>country %1</source>
        <translation>страна %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 more bad route points skipped (the first %2 are listed)</source>
        <translation>пропущено ещё %1 ошибочных точек маршрута (перечислены первые %2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1; names are shown as their keys</source>
        <translation>%1; имена показаны ключами словаря</translation>
    </message>
    <message>
        <location filename="../core/formats/ziparchive.cpp" line="+14"/>
        <source>not a readable zip archive: %1</source>
        <translation>не удаётся прочитать как zip-архив: %1</translation>
    </message>
    <message>
        <location line="+58"/>
        <location line="+73"/>
        <source>the archive has no entry &apos;%1&apos;</source>
        <translation>в архиве нет файла «%1»</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>the archive&apos;s entry &apos;%1&apos; is encrypted</source>
        <translation>файл архива «%1» зашифрован</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the archive&apos;s entry &apos;%1&apos; is larger than %2 MB</source>
        <translation>файл архива «%1» больше %2 МБ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the archive&apos;s entry &apos;%1&apos; is compressed more than %2 times: refused as a possible zip bomb</source>
        <translation>файл архива «%1» сжат более чем в %2 раз: отвергнут как возможная zip-бомба</translation>
    </message>
    <message>
        <location filename="../core/libraries/dcsbeacons.cpp" line="-107"/>
        <source>no type</source>
        <translation>нет типа</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 is %2, not a text</source>
        <translation>%1 — %2, а не текст</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 is not UTF-8 text</source>
        <translation>%1 %2 — не текст в UTF-8</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>channel %1 is not a channel number</source>
        <translation>канал %1 — не номер канала</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 is no record</source>
        <translation>%1 — не запись</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>no name and no callsign</source>
        <translation>нет ни названия, ни позывного</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>frequency %1 is not a frequency in Hz</source>
        <translation>частота %1 — не частота в Гц</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>positionGeo holds no latitude and longitude in degrees</source>
        <translation>в positionGeo нет широты и долготы в градусах</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>positionGeo: %1</source>
        <translation>positionGeo: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>no position</source>
        <translation>нет координат</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>the file sets no table &apos;beacons&apos; (it is %1)</source>
        <translation>файл не задаёт таблицу «beacons» (там %1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>record %1: %2</source>
        <translation>запись %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>record %1 is placed on a terrain&apos;s map grid, and the terrain is not known: name it (%2)</source>
        <translation>запись %1 задана в сетке карты, а карта неизвестна: укажите её (%2)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 more bad records skipped (the first %2 are listed)</source>
        <translation>пропущено ещё %1 ошибочных записей (перечислены первые %2)</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>unknown terrain %1; the known terrains are %2</source>
        <translation>неизвестная карта %1; известные карты: %2</translation>
    </message>
    <message>
        <location filename="../core/luafields.cpp" line="+52"/>
        <source>nothing</source>
        <translation>ничего</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a %1</source>
        <extracomment>%1: a Lua type&apos;s name (&quot;table&quot;, &quot;boolean&quot;, &quot;function&quot;)</extracomment>
        <translation>значение типа %1</translation>
    </message>
    <message>
        <location filename="../core/sandbox.cpp" line="+99"/>
        <source>the data is too large to be read (a table repeated many times?)</source>
        <translation>данные слишком велики для чтения (таблица повторена много раз?)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>reading the data takes too long: stopped after %1 s</source>
        <translation>чтение данных идёт слишком долго: остановлено через %1 с</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the data nests deeper than %1 tables</source>
        <translation>вложенность данных глубже %1 таблиц</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>the Lua code runs too long: stopped after %1 s</source>
        <translation>код Lua выполняется слишком долго: остановлен через %1 с</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the Lua code runs too long: stopped after %1 instructions</source>
        <translation>код Lua выполняется слишком долго: остановлен после %1 инструкций</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the Lua code uses &apos;%1&apos;, which a data file may not use</source>
        <translation>код Lua использует «%1», что запрещено файлу данных</translation>
    </message>
    <message>
        <location line="-60"/>
        <source>the Lua code needs more than %1 MB of memory: stopped</source>
        <translation>коду Lua нужно больше %1 МБ памяти: остановлен</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>the Lua code uses the string method %1, which a data file may not use</source>
        <translation>код Lua использует строковый метод %1, что запрещено файлу данных</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Lua syntax error: %1</source>
        <translation>синтаксическая ошибка Lua: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lua error: %1</source>
        <translation>ошибка Lua: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>a precompiled Lua chunk, not Lua text</source>
        <translation>скомпилированный код Lua, а не текст Lua</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>not enough memory to read the data</source>
        <translation>недостаточно памяти для чтения данных</translation>
    </message>
    <message>
        <location filename="../core/formats/luadata.cpp" line="+64"/>
        <source>a statement where only assignments of data may stand</source>
        <translation>оператор там, где допустимы только присваивания данных</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&apos;%1&apos; expected</source>
        <translation>ожидается «%1»</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>a long string or comment without its end</source>
        <translation>длинная строка или комментарий без конца</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>a string without its end</source>
        <translation>строка без конца</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+6"/>
        <location line="+7"/>
        <location line="+6"/>
        <location line="+3"/>
        <source>a bad escape in a string</source>
        <translation>неверная escape-последовательность в строке</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>a malformed number</source>
        <translation>неверно записанное число</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>tables nested too deep</source>
        <translation>слишком глубокая вложенность таблиц</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+13"/>
        <source>a value that is no literal</source>
        <translation>значение, не являющееся литералом</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>&apos;}&apos; expected</source>
        <translation>ожидается «}»</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>the data sets no &apos;%1&apos;</source>
        <translation>данные не задают «%1»</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <location filename="../core/formats/mizwrite.cpp" line="+65"/>
        <source>the mission has no group %1 any more</source>
        <translation>в миссии больше нет группы %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the route has %1 points and the group %2: only positions and altitudes are written back, point for point</source>
        <translation>в маршруте %1 точек, а в группе %2: обратно записываются только координаты и высоты, точка в точку</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the mission is not plain data, so it is not rewritten: %1</source>
        <translation>миссия — не просто данные, поэтому она не перезаписывается: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>point %1 of the route has no position</source>
        <translation>у точки %1 маршрута нет координат</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>point %1 of the route lies off the map of %2</source>
        <translation>точка %1 маршрута лежит за пределами карты %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>point %1 of the group is not written as plain numbers</source>
        <translation>точка %1 группы записана не простыми числами</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+19"/>
        <source>the mission could not be rewritten</source>
        <translation>не удалось перезаписать миссию</translation>
    </message>
</context>
</TS>
