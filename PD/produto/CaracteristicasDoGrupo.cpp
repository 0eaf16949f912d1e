/*
 * Reads from the database the names of the characteristics linked to a product group and uses them
 * to choose which lines of an inspector are shown. MostrarCaracteristicasDoGrupo takes its names
 * from CaracteristicasDoGrupo and matches them with the inspector's own line names; nothing is
 * kept between calls, so each change of group queries again.
 */
#include "PD/produto/CaracteristicasDoGrupo.h"

#include "PD/produto/TabelasDasAbas.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace pd {

QStringList CaracteristicasDoGrupo(db::Connection &conexao, const QString &grupo)
{
    const QStringList prefixos = PrefixosDoGrupo(grupo);
    if (prefixos.isEmpty())
        return {};
    // every leading part goes as a parameter: a code never becomes part of the statement
    QStringList marcas;
    // Three prefixes give `:G1,:G2,:G3`; the loop that sets the values must follow the same
    // numbering from 1.
    for (qsizetype i = 0; i < prefixos.size(); ++i)
        marcas << QStringLiteral(":G%1").arg(i + 1);
    db::Dataset qryCamposExtras(QStringLiteral("qryCamposExtras"));
    qryCamposExtras.setConnection(&conexao);
    qryCamposExtras.setLockType(db::LockType::ReadOnly);
    qryCamposExtras.setSql(QStringList{
        QString::fromUtf8("select distinct c.[idCaracterísticas], c.Nome"),
        QString::fromUtf8("from [Características] c"),
        QString::fromUtf8("join CaracGrupo g on g.[idCaracterísticas] = c.[idCaracterísticas]"),
        QStringLiteral("join TIPREF t on t.TIPREF = g.Grupo"),
        QStringLiteral("where c.idTabela = 'Produto'"),
        QStringLiteral("and t.TIPREF in (%1)").arg(marcas.join(u',')),
        QString::fromUtf8("order by c.[idCaracterísticas]")});
    for (qsizetype i = 0; i < prefixos.size(); ++i) {
        db::Param &p = qryCamposExtras.paramByName(QStringLiteral("G%1").arg(i + 1));
        p.setType(db::FieldType::String);
        p.setValue(prefixos[i]);
    }
    qryCamposExtras.open();
    QStringList nomes;
    for (qryCamposExtras.first(); !qryCamposExtras.eof(); qryCamposExtras.next())
        nomes << qryCamposExtras.fieldByName(QStringLiteral("Nome")).asString().trimmed();
    return nomes;
}

int MostrarCaracteristicasDoGrupo(TInspetorDeDados &inspetor, db::Connection &conexao, const QString &grupo)
{
    // A blank group hides the whole inspector without a query and leaves the lines' own hidden
    // state as it was.
    if (grupo.trimmed().isEmpty()) {
        inspetor.hide();
        return 0;
    }
    const QStringList nomes = CaracteristicasDoGrupo(conexao, grupo);
    int mostrados = 0;
    for (int i = 0; i < inspetor.count(); ++i) {
        // Spaces and case don't count in the match, and a name without a line in the inspector
        // adds nothing to the total.
        const bool mostrar = nomes.contains(inspetor.line(i).name().trimmed(), Qt::CaseInsensitive);
        inspetor.setRowHidden(i, !mostrar);
        mostrados += mostrar ? 1 : 0;
    }
    inspetor.setVisible(mostrados > 0);
    return mostrados;
}

}
