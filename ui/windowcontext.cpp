/*
 * Builds the context that gives the main window's parts the window, the route and the selection,
 * and reads the selected row from the selection.
 */
#include "ui/windowcontext.h"

#include "ui/routeselection.h"

namespace rsbn {

WindowContext::WindowContext(QMainWindow& window, RouteDocument& document,
                             RouteSelection& selection)
    : window_(window), document_(document), selection_(selection) {}

int WindowContext::SelectedRow() const { return selection_.SelectedRow(); }

}  // namespace rsbn
