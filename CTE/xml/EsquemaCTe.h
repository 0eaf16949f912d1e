#pragma once
// The schema of the CT-e text (layout 2.00): the installation's file (`[CTe] Esquema` of
// tessela.instalacao.ini), else the copy beside the program (cte/cte_v2.00.xsd), else the
// sources' copy under TESSELA_SOURCE_DIR.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cte {

QString ArquivoDoEsquemaCTe();
// The errors of the text against the schema, one a line with its line number; empty when valid.
// Raises std::runtime_error when the schema cannot be read.
QStringList ValidarCTe(const QByteArray &xml);

} // namespace cte
