/*
 * Works out which schema file applies and checks the CT-e text against it through the validator
 * shared with the NF-e, choosing the path anew at each validation.
 */
#include "CTE/xml/EsquemaCTe.h"

#include "nfe/xml/EsquemasNfe.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cte {

QString ArquivoDoEsquemaCTe()
{
    const QString programa = QCoreApplication::applicationDirPath();
    const settings::IniFile ini(QDir(programa).filePath(QStringLiteral("tessela.instalacao.ini")));
    const QString daInstalacao = ini.value(QStringLiteral("CTe"), QStringLiteral("Esquema")).trimmed();
    // A configured path is returned without a look at the disk, so a wrong one surfaces when the
    // schema is read.
    if (!daInstalacao.isEmpty())
        return daInstalacao;
    const QString aoLado = QDir(programa).filePath(QStringLiteral("cte/cte_v2.00.xsd"));
    // Without the variable this path is returned even if no file is there.
    if (QFileInfo::exists(aoLado) || !qEnvironmentVariableIsSet("TESSELA_SOURCE_DIR"))
        return aoLado;
    return QDir(qEnvironmentVariable("TESSELA_SOURCE_DIR")).filePath(QStringLiteral("data/cte/cte_v2.00.xsd"));
}

QStringList ValidarCTe(const QByteArray &xml) { return nfe::ValidarContraArquivoDeEsquema(xml, ArquivoDoEsquemaCTe()); }

} // namespace cte
