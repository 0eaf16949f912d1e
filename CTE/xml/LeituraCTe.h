#pragma once
// The rows of a transport document as the CT-e builder reads them: the document query's one
// row with its amounts and dates already texts, the NF-e keys of its origin documents and its
// due dates, read from the company connection (which sees the general tables too).
#include "CTE/xml/ConstrutorCTe.h"

namespace db {
class Connection;
}

namespace cte {

// `numdoc` and `serie` stand for the document's own when it has none (the number the desk took,
// the contingency series). A document without place, branch, the branch's state in `Estados` or
// CFOP gives no row.
DocumentoCTe LerDocumentoCTe(db::Connection &empresa, qint64 numint, qint64 numdoc, const QString &serie);

} // namespace cte
