// The maintenance manager prints the open service orders of March from the maintenance
// system's report menu and previews them: the open order with its done and open services, the
// closed one left out.
#include "operador/Operador.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QComboBox>
#include <QDateEdit>

using namespace operador;

namespace {

class RelatorioDeOS : public SuiteConectada {};

TEST_F(RelatorioDeOS, PendentesVisualizadas)
{
    // The rows go in from the vehicle outwards: EQUIPSM repeats its number 1, and the orders below
    // name the equipment by its prefix CR-01.
    Executar(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Carregadeira', 'H')"));
    Executar(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CR-01')"));
    // OS-FECHADA differs from OS-ABERTA in having an end date, 2026-03-04, where the open order
    // holds null.
    Executar(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, MARCSOLIC, DATAFIM) values "
                            "('OS-ABERTA', 'A', 'P', 'CR-01', '2026-03-02', 100, null), ('OS-FECHADA', 'M', 'C', 'CR-01', '2026-03-03', 120, '2026-03-04')"));
    // NUMOS is not among the values given to the orders above, so it is read back through CODOS.
    Executar(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, STATUS, DATAREAL, MARCREAL) select NUMOS, 'RV01', 'R', '2026-03-05', 110 "
                            "from OSINTERNASM where CODOS = 'OS-ABERTA'"));
    // With no where clause, both orders get this service, so OS-FECHADA has a line that would show
    // up if the choice let it through.
    Executar(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, STATUS) select NUMOS, 'LB01', 'P' from OSINTERNASM"));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Ordem de Serviço"), QString::fromUtf8("Impressão...")},
                            QStringLiteral("Relatório de OS"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // Both orders' dates fall within March, so the period cannot be what leaves OS-FECHADA out.
    DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDatafim"), QStringLiteral("31032026"));
    auto *imprimir = janela->findChild<QComboBox *>(QStringLiteral("cbxImprimir"));
    ASSERT_NE(imprimir, nullptr);
    ClicarEm(imprimir);
    // Home makes the start independent of the entry the box opened on; one Down then reaches the
    // second.
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(imprimir->currentText(), QStringLiteral("Pendentes"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The order's code repeats on each service line: RV01 and LB01 give two, and a closed order
    // would add a third.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetOS")), (QStringList{QStringLiteral("OS-ABERTA"), QStringLiteral("OS-ABERTA")}));
    // LB01 was inserted without DATAREAL, so its line prints an empty text after RV01's
    // 05/03/2026.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetDataReal")), (QStringList{QStringLiteral("05/03/2026"), QString()}));
    previa->close();
    respostas.Concluir();
}

}
