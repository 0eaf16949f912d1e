// The maintenance manager previews the pending preventive items of March, the corrective
// totals by operator and the corrective interventions on subassemblies from the maintenance
// system's report menu.
#include "operador/Operador.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

using namespace operador;

namespace {

// Three tests preview different reports over the same small fleet: one loader, a preventive order
// with one item done and one pending, and a corrective order with one item done. Each test calls
// Frota before it opens the report window, then Marco to set the period, and picks its options
// before "Visualizar". The preview's prepared report is then read by the names of its text
// objects, and the whole list of texts is compared, so an extra or repeated line fails as much as
// a missing one.
class Intervencoes : public SuiteConectada {
protected:
    // The orders go in before their items because each item gets its NUMOS by an insert from a
    // select on CODOS. Were the order not there yet, the select would return no row and the insert
    // would add nothing without an error.
    void Frota()
    {
        Executar(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Carregadeira', 'H')"));
        Executar(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CR-01')"));
        Executar(QString::fromUtf8("insert into IntMan (Ordem, Descrição) values ('R', 'Revisão')"));
        Executar(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO) values ('RV01', 'Revisão'), ('LB01', 'Troca de óleo')"));
        // This has to be the only subassembly while Frota runs: the corrective item below reads
        // its ID_SUBCONJ with a subquery that has no filter, which fails when it returns more than
        // one row.
        Executar(QStringLiteral("insert into SUBCONJSM (CODIGO, COMPARTIMENTO, EQUIPAMENTO) values ('MT-1', 'MOT', 'CR-01')"));
        // Operador is null in both orders, which is what the totals by operator later show as "Sem
        // operador".
        Executar(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Operador) values "
                                "('OS-P1', 'A', 'P', 'CR-01', '2026-03-02', null), ('OS-C1', 'M', 'C', 'CR-01', '2026-03-03', null)"));
        // The done item: STATUS 'R' with a real date and a meter reading. The next insert is the
        // pending one, STATUS 'P' with a planned date only, so the two differ in just what the
        // filter "Pendentes" has to tell apart.
        Executar(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, TIPOITEMOS, STATUS, DATAPREV, DATAREAL, MARCREAL) "
                                "select NUMOS, 'RV01', 'P', 'R', 'R', '2026-03-04', '2026-03-05', 110 from OSINTERNASM where CODOS = 'OS-P1'"));
        Executar(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, TIPOITEMOS, STATUS, DATAPREV) "
                                "select NUMOS, 'LB01', 'P', 'R', 'P', '2026-03-06' from OSINTERNASM where CODOS = 'OS-P1'"));
        // The corrective item reuses service LB01, the same as the pending preventive one. A
        // preventive report that let it in would therefore show "Troca de óleo" twice.
        Executar(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, TIPOITEMOS, STATUS, SUBCONJUNTO, DATAREAL, MARCREAL) "
                                "select NUMOS, 'LB01', 'C', 'R', 'R', (select ID_SUBCONJ from SUBCONJSM), '2026-03-04', 105 from OSINTERNASM where CODOS = 'OS-C1'"));
    }
    // Dates are typed as day, month and year without separators: 01032026 is 1 March 2026. The
    // period from the 1st to the 31st covers the dates given in Frota, which run from 2 to 6
    // March.
    void Marco(QWidget *janela)
    {
        DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01032026"));
        DigitarData(janela, QStringLiteral("edtDatafim"), QStringLiteral("31032026"));
    }
};

TEST_F(Intervencoes, PreventivasPendentesVisualizadas)
{
    Frota();
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Intervenções"), QStringLiteral("Preventivas"), QStringLiteral("Analitico...")},
                            QString::fromUtf8("Relatório de intervenções"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Marco(janela);
    auto *imprimir = janela->findChild<QComboBox *>(QStringLiteral("edtImprimir"));
    ASSERT_NE(imprimir, nullptr);
    ClicarEm(imprimir);
    // Home goes to the first entry whatever was selected before, and Down to the second. The
    // assertion after it stops the test if the list's order changes, instead of previewing with
    // another filter.
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(imprimir->currentText(), QStringLiteral("Pendentes"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Of the three items just one is both preventive and pending. "Revisão" is left out because it
    // is done, and the corrective "Troca de óleo" would show as a second line.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetServico")), QStringList{QString::fromUtf8("Troca de óleo")});
    previa->close();
    respostas.Concluir();
}

TEST_F(Intervencoes, TotaisPorOperadorVisualizados)
{
    Frota();
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"),
                            {QString::fromUtf8("Intervenções"), QString::fromUtf8("Totalização"), QStringLiteral("Operador...")},
                            QString::fromUtf8("Intervenções por operador"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Marco(janela);
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetOperador")), QStringList{QStringLiteral("Sem operador")});
    // Frota holds two orders with three items, so a quantity of 1 means that nothing of the
    // preventive order was counted: only OS-C1 with its single item remains.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetQuantidade")), QStringList{QStringLiteral("1")});
    previa->close();
    respostas.Concluir();
}

TEST_F(Intervencoes, CorretivasEmSubconjuntoVisualizadas)
{
    Frota();
    // the engine exchanged: the old unit removed, a new one fitted
    Executar(QStringLiteral("insert into SUBCONJSM (CODIGO, COMPARTIMENTO) values ('MT-2', 'MOT')"));
    // The subquery now needs its filter on CODIGO, since there are two subassemblies. SUBCONJUNTO
    // is left as it was, so the one item of OS-C1 ends with MT-1 as the old unit and MT-2 as the
    // new.
    Executar(QStringLiteral("update ITOSINTERNASM set NovoSubconjunto = (select ID_SUBCONJ from SUBCONJSM where CODIGO = 'MT-2') "
                            "where NUMOS = (select NUMOS from OSINTERNASM where CODOS = 'OS-C1')"));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Intervenções"), QStringLiteral("Corretivas"), QString::fromUtf8("Intervenções...")},
                            QString::fromUtf8("Relatório de Intervenções Corretivas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Marco(janela);
    auto *normal = janela->findChild<QCheckBox *>(QStringLiteral("cbxNormal"));
    auto *subconjunto = janela->findChild<QCheckBox *>(QStringLiteral("cbxSubconjunto"));
    ASSERT_TRUE(normal && subconjunto);
    // The first box is clicked only if it starts checked, while the second gets one click in any
    // case. The two assertions below confirm the final state, as a click on a box already ticked
    // would clear it.
    if (normal->isChecked())
        ClicarEm(normal);
    ClicarEm(subconjunto);
    ASSERT_TRUE(subconjunto->isChecked());
    ASSERT_FALSE(normal->isChecked());
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both codes come from the same item, the removed unit first and the fitted one second. The
    // extra parentheses keep the macro from taking the comma inside the braces as a separator
    // between its arguments.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetSubConjunto")), (QStringList{QStringLiteral("MT-1"), QStringLiteral("MT-2")}));
    previa->close();
    respostas.Concluir();
}

}
