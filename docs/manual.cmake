# Makes one HTML page of the manual from its Markdown pages, at build time:
#   cmake -DCMARK=cmark-gfm -DPAGES="route.md|window.md|..." -DOUTPUT=manual.en.html
#         -DLANGUAGE=en -DTITLE="..." -DOTHER=manual.ru.html -DOTHER_NAME=Русский -P manual.cmake
# cmark-gfm renders each page (tables included). Several pages become the chapters of the
# one HTML page, under TITLE: every heading goes one level down, and gets the id
# "<page>-<id GitHub gives it>" (a page's own title the id "<page>"), so that the links
# between the pages, "file-formats.md#flight-plans", and within one, "#flight-plans", lead
# to the same places in the HTML as on GitHub. One page keeps its headings. A list of the
# chapters and their sections comes after the title. A link to a place that is not in the HTML, or
# to a file that is not one of its pages, fails the build.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" pages "${PAGES}")
list(LENGTH pages count)

# The id GitHub gives a heading: its text without tags and entities, lower case, ASCII
# punctuation dropped but "-" and "_", blanks as "-". Headings that are linked to are
# written in English, since only ASCII letters are lowered here.
function(heading_id text out)
  string(REGEX REPLACE "<[^>]*>" "" t "${text}")
  string(REGEX REPLACE "&[a-z]+@SC@|&#[0-9]+@SC@" "" t "${t}")
  string(REPLACE "@SC@" "" t "${t}")
  string(TOLOWER "${t}" t)
  string(REGEX REPLACE "[]!\"#$%&'()*+,./:;<=>?@[\\\\^`{|}~]" "" t "${t}")
  string(REPLACE " " "-" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

set(body "")
set(contents "")
set(ids "")
foreach(page IN LISTS pages)
  get_filename_component(name "${page}" NAME_WE)
  execute_process(COMMAND "${CMARK}" --extension table "${page}"
                  OUTPUT_VARIABLE html RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "${CMARK} ${page}: ${error}")
  endif()
  # A list of CMake is cut at ";": the entities' semicolons are kept aside meanwhile.
  string(REPLACE ";" "@SC@" html "${html}")

  # Links within the page, then to other pages.
  string(REGEX REPLACE "href=\"#([^\"]*)\"" "href=\"#${name}-\\1\"" html "${html}")
  string(REGEX REPLACE "href=\"([a-z0-9-]+)\\.md#([^\"]*)\"" "href=\"#\\1-\\2\"" html "${html}")
  string(REGEX REPLACE "href=\"([a-z0-9-]+)\\.md\"" "href=\"#\\1\"" html "${html}")

  string(REGEX MATCHALL "<h[1-5]>[^\n]*</h[1-5]>" headings "${html}")
  set(sections "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "^<h([1-5])>.*$" "\\1" level "${heading}")
    string(REGEX REPLACE "^<h[1-5]>(.*)</h[1-5]>$" "\\1" text "${heading}")
    if(level EQUAL 1)
      set(id "${name}")
    else()
      heading_id("${text}" slug)
      set(id "${name}-${slug}")
    endif()
    if(id IN_LIST ids)
      message(FATAL_ERROR "${page}: two headings have the id ${id}; name them apart")
    endif()
    list(APPEND ids "${id}")
    set(shown ${level})
    if(count GREATER 1)
      math(EXPR shown "${level} + 1")
    endif()
    string(REPLACE "${heading}" "<h${shown} id=\"${id}\">${text}</h${shown}>" html "${html}")
    if(level EQUAL 1 AND count GREATER 1)
      set(chapter "<li><a href=\"#${id}\">${text}</a>")
    elseif(level EQUAL 2)
      string(APPEND sections "<li><a href=\"#${id}\">${text}</a></li>\n")
    endif()
  endforeach()
  if(count GREATER 1)
    if(sections)
      set(sections "\n<ul>\n${sections}</ul>")
    endif()
    string(APPEND contents "${chapter}${sections}</li>\n")
  else()
    set(contents "${sections}")
  endif()
  string(APPEND body "${html}")
endforeach()

# Every link leads somewhere: a place in the page, or the web.
string(REGEX MATCHALL "href=\"[^\"]*\"" links "${body}")
foreach(link IN LISTS links)
  string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" target "${link}")
  if(target MATCHES "^#(.*)$")
    if(NOT CMAKE_MATCH_1 IN_LIST ids)
      message(FATAL_ERROR "${OUTPUT}: a link leads to ${target}, which no heading has")
    endif()
  elseif(NOT target MATCHES "^(https?|mailto):")
    message(FATAL_ERROR "${OUTPUT}: a link leads to ${target}, which is not a page of the manual")
  endif()
endforeach()

set(nav "<nav>\n<ul>\n${contents}</ul>\n</nav>\n")
if(count GREATER 1)
  set(body "<h1>${TITLE}</h1>\n${nav}${body}")
else()
  string(REGEX REPLACE "</h1>\n" "</h1>\n${nav}" body "${body}")
endif()
set(html "<!DOCTYPE html>
<html lang=\"${LANGUAGE}\">
<head>
<meta charset=\"utf-8\">
<title>${TITLE}</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
code { background: #f4f4f4; }
pre { background: #f4f4f4; padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
<p><a href=\"${OTHER}\">${OTHER_NAME}</a></p>
${body}</body>
</html>
")
string(REPLACE "@SC@" ";" html "${html}")
file(WRITE "${OUTPUT}.new" "${html}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
