// The treasury's "Relatório" menu: the statement of an account typed by its code and previewed
// with its running and daily balances, and the reconciliation report, the synthetic and
// analytic movement and the funds bulletin each previewed with its closing figure.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QApplication>
#include <QDateEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

class RelatoriosBancariosPeloMenu : public SuiteConectada {
protected:
    TVisualizacaoDeRelatorio *Previa()
    {
        TVisualizacaoDeRelatorio *previa = nullptr;
        Esperar([&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                    previa = v;
            return previa != nullptr;
        });
        return previa;
    }
    // Opens the report by its menu path, types the options and previews it.
    QStringList Previsto(const QStringList &caminho, const QString &titulo, const QList<std::pair<QString, QString>> &campos,
                         const QString &objeto)
    {
        QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), caminho, titulo);
        if (!janela)
            return {QStringLiteral("sem janela: ") + respostas.TextosMostrados().join(u'\n')};
        for (const auto &[rotulo, texto] : campos) {
            if (auto *data = qobject_cast<QDateEdit *>(Campo(janela, rotulo))) {
                // the day's digits selected from the start, then day, month and year
                ClicarEm(data);
                Tecla(Qt::Key_Home);
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                Digitar(texto);
            } else {
                Preencher(janela, rotulo, texto);
            }
            Tecla(Qt::Key_Tab);
        }
        Clicar(janela, QStringLiteral("Visualizar"));
        TVisualizacaoDeRelatorio *previa = Previa();
        if (!previa)
            return {QStringLiteral("sem prévia: ") + respostas.TextosMostrados().join(u'\n')};
        const QStringList r = testsupport::textos(previa->Preparado(), objeto);
        previa->close();
        respostas.Concluir();
        janela->close();
        respostas.Concluir();
        return r;
    }
};

TEST_F(RelatoriosBancariosPeloMenu, ExtratoEMovimentacao)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CONTA, SALDO_N, SALDO_T, Inativa, TIPOCONTA) values "
                            "(5, 'Banco Cinco', '55-5', 1000, 1000, 'N', '1')"));
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-03-02 00:00:00', 5, 'DEP', 'E', 100, 'Entrada', 'S'), ('2026-03-02 00:00:00', 5, 'CHQ', 'S', 30, 'Saída', 'S'), "
                            "('2026-03-02 00:00:00', 5, 'DEP', 'E', 5, 'Outra', 'S')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    const QList<std::pair<QString, QString>> periodo{{QStringLiteral("Conta"), QStringLiteral("5")},
                                                     {QString::fromUtf8("Início"), QStringLiteral("01/03/2026")},
                                                     {QStringLiteral("Fim"), QStringLiteral("31/03/2026")}};
    const QStringList saldos = Previsto({QStringLiteral("Extrato...")}, QString::fromUtf8("Extrato Bancário"), periodo, QStringLiteral("detSaldo"));
    EXPECT_EQ(saldos.mid(0, 4), (QStringList{"1.100,00", "1.070,00", "1.075,00", "1.075,00"})) << saldos.join(u'|').toStdString();

    const QStringList conciliacao = Previsto({QString::fromUtf8("Conciliação")}, QString::fromUtf8("Relatório de conciliação"),
                                             {{QStringLiteral("Conta"), QStringLiteral("5")},
                                              {QStringLiteral("de"), QStringLiteral("01/03/2026")},
                                              {QString::fromUtf8("até"), QStringLiteral("31/03/2026")}},
                                             QStringLiteral("detSaldo"));
    EXPECT_TRUE(conciliacao.contains(QStringLiteral("1.075,00"))) << conciliacao.join(u'|').toStdString();

    const QStringList sintetico = Previsto({QString::fromUtf8("Movimentação"), QString::fromUtf8("Sintético...")},
                                           QString::fromUtf8("Movimentação bancária sintética"),
                                           {{QStringLiteral("De"), QStringLiteral("01/03/2026")}, {QString::fromUtf8("Até"), QStringLiteral("31/03/2026")}},
                                           QStringLiteral("detSaldoFinal"));
    EXPECT_EQ(sintetico.value(0), QStringLiteral("1.075,00")) << sintetico.join(u'|').toStdString();

    const QStringList analitico = Previsto({QString::fromUtf8("Movimentação"), QString::fromUtf8("Analítico...")},
                                           QString::fromUtf8("Movimentação bancária analítica"),
                                           {{QStringLiteral("Data"), QStringLiteral("02/03/2026")}, {QStringLiteral("Conta"), QStringLiteral("5")},
                                            {QStringLiteral("Vales"), QStringLiteral("10,00")}},
                                           QStringLiteral("saiSaldoatual"));
    EXPECT_EQ(analitico, QStringList{QStringLiteral("1.075,00")}) << analitico.join(u'|').toStdString();

    const QStringList boletim = Previsto({QString::fromUtf8("Movimentação"), QStringLiteral("Boletim...")},
                                         QString::fromUtf8("Boletim de fundos bancários"),
                                         {{QStringLiteral("Data do movimento"), QStringLiteral("02/03/2026")}}, QStringLiteral("resSaldoAtual"));
    EXPECT_TRUE(boletim.contains(QStringLiteral("1.075,00"))) << boletim.join(u'|').toStdString();
}

// "Banco de Dados" > "Registro" > "Consulta Lançamentos Bancários...": an entry's changes found by
// its number, each opening into the fields it touched.
TEST_F(RelatoriosBancariosPeloMenu, HistoricoDeUmLancamento)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (6, 'Banco Seis')"));
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-03-02 00:00:00', 6, 'DEP', 'E', 100, 'Entrada', 'N')"));
    const QString numlan = Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toString();
    Executar(QStringLiteral("update RegTab set Data = '2026-03-02 10:00:00'"));
    Executar(QStringLiteral("update DIARIO set VALOR = 150 where NUMLAN = ") + numlan);
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"),
                                  {QStringLiteral("Registro"), QString::fromUtf8("Consulta Lançamentos Bancários...")},
                                  QString::fromUtf8("Histórico de um registro do movimento bancário"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Lançamento"), numlan);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *grade = janela->findChild<QTreeWidget *>(QStringLiteral("grdRegistros"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->topLevelItemCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(grade->topLevelItem(1)->text(2), QString::fromUtf8("Alteração"));
    ASSERT_EQ(grade->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(grade->topLevelItem(1)->child(0)->text(1).toDouble(), 100);
    EXPECT_EQ(grade->topLevelItem(1)->child(0)->text(2).toDouble(), 150);
}

} // namespace
