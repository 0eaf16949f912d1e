// Bradesco's listing of the electronic payments sent, from the menu: the options window, then
// its preview with the payment sent and the total.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Param.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include <QApplication>

using namespace operador;

// Adds nothing to SuiteConectada but a name of its own, so the test below is grouped and filtered
// under this suite.
class ListagemPagamentoEscritural : public SuiteConectada {};

TEST_F(ListagemPagamentoEscritural, EnviadoAparecePelaPrevia)
{
    ASSERT_TRUE(ModuloDados);
    {
        db::Params nada;
        // These two rows come first because later inserts refer to them: the daybook entry uses
        // document code PES, and both FORNEC and DOCPAG use register number 950.
        ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PES', 'Pagamento escritural', 'Pagamento escritural')"), nada);
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (950, 'Fornecedor Listado', '52998224725')"), nada);
    }
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO) values (950, '237', '12', '34')"));
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, DataInicial) values (95, 'Bradesco', 'ID', '2026-01-01')"));
    // The keys chain the rows together: account 95 is the Bradesco one, entry 9501 belongs to that
    // account, and the payment below points back to the entry through NUMLANBCO. Changing one
    // number means changing it in each of these inserts.
    Executar(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (9501, '2026-03-05', 95, 'PES', 'S', 80)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORLCTO, VALORPAGO, NUMLANBCO, CTRLPAGESC, PgtoEscTipMov) values "
                            "(9501, 950, 80, 80, 80, 9501, '2026-03-06', '0')"));
    EscolherSistema(QStringLiteral("Pagamento Escritural"));
    QWidget *listagem = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Bradesco"), QStringLiteral("Listagem...")},
                                    QStringLiteral("Pagamento escritural: Listagem"));
    ASSERT_NE(listagem, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(listagem, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    // The preview is looked for among all the application's widgets, not under the options window.
    // Being visible is not enough: it must also have at least one prepared page, since the checks
    // below read the printed items from there.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Comparing whole lists also fixes the count: a second payment, or the same one printed twice,
    // would give two names and fail.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetNome")), QStringList{QStringLiteral("Fornecedor Listado")});
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetMod")), QStringList{QStringLiteral("01 PG 05")});
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("memValor")), QStringList{QStringLiteral("Valor pagamento: 80,00")});
    previa->close();
    respostas.Concluir();
}
