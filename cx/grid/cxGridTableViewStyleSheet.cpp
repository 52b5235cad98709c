/*
 * Publishes the Styles of a table view's style sheet so that they stream with the sheet.
 */
#include "cx/grid/cxGridTableViewStyleSheet.h"

#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxGridTableViewStyleSheet) {
  P.Property("Styles", &TcxGridTableViewStyleSheet::Styles, &TcxGridTableViewStyleSheet::SetStyles);
}
