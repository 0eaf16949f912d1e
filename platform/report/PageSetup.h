#pragma once

class QPageLayout;

namespace report {

struct PreparedPage;

// The paper of a prepared page for a printer or a PDF: its size upright, its orientation,
// no margins (the page's items are placed from the sheet's corner).
QPageLayout pageLayoutOf(const PreparedPage &page);

}
