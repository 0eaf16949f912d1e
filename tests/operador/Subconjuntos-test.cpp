// The maintenance manager registers a subassembly from the movement menu's short window: the
// record saved with its one first history row "Inclusão manual".
#include "operador/Operador.h"

using namespace operador;

namespace {

// Saves one subassembly through the edit window and then reads two tables, for the record itself
// and for the history row that the save is expected to leave beside it.
class Subconjuntos : public SuiteConectada {};

TEST_F(Subconjuntos, InclusaoManualPeloMovimento)
{
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Subconjunto"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Subconjunto: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Código"), QStringLiteral("MA-01")}, {QString::fromUtf8("Nº de série"), QStringLiteral("S-778")}});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    // Stops here when the record is missing, as the history count below joins through it and would
    // say nothing more.
    ASSERT_EQ(Valor(QStringLiteral("select SERIE from SUBCONJSM where CODIGO = 'MA-01'")).toString(), QStringLiteral("S-778"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // History rows are tied to the record by ID_SUBCONJ, so the join leads to them from the code
    // MA-01; 0 would mean no history was written, 2 a duplicated row.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from SubconjHis h inner join SUBCONJSM s on s.ID_SUBCONJ = h.ID_SUBCONJ "
                                      "where s.CODIGO = 'MA-01' and h.Histórico = 'Inclusão manual'"))
                  .toInt(),
              1);
}

}
