// "Geração de OS": the listed equipment by the stored condition and order, and the run behind the
// progress window: one transaction per machine, failures listed, cancel honoured between machines.
#include "fleet/os/FrotaDaOS.h"
#include "fleet/os/GeracaoOS.h"
#include "fleet/os/GeracaoPorSequencias.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Drives the window that generates orders for a list of equipment, checking both what its widgets
// show and what reaches the database. Each test starts from four machines on one plan, sets a
// condition and an order on the window, then presses its button handler directly. Faults and
// cancels are injected through the generator's AoPassar hook, which runs in the middle of a
// machine's generation. The helpers turn the list and the progress rows into strings, so a whole
// run can be compared at once.
class GeracaoDeOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // Returning from the base SetUp does not stop this one, so the null check keeps the
        // inserts below from running without a data module.
        if (!ModuloDados)
            return;
        for (int i = 1; i <= 3; ++i)
            Maquina(QStringLiteral("E%1").arg(i), i, {1000});
        // With E3 inactive and E4 added after it, the expected list E1, E2, E4 has a gap, which
        // tells filtering by state from taking the first three.
        Sql(QString::fromUtf8("update Veículo set Situação = 'Inativo' where Veículo = 3"));
        Maquina(QStringLiteral("E4"), 4, {1000});
        // The interval of 1000 equals each machine's only reading, so every machine has a service
        // due on the first run.
        ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    }
    // Keeps three characters of the first column, because the rest of a success row holds a
    // generated code. "falha do equipamento" becomes "fal", and a generated order's row becomes
    // "OS ".
    static QStringList Linhas(const TGeracaoOSEvolucao &e)
    {
        QStringList l;
        for (int i = 0; i < e.lstErros->topLevelItemCount(); ++i)
            l << e.lstErros->topLevelItem(i)->text(0).left(3) + u'|' + e.lstErros->topLevelItem(i)->text(1);
        return l;
    }
    // Walks the window's own dataset, so the cursor is left at the end afterwards.
    static QStringList Prefixos(TGeracaoOS &j)
    {
        QStringList l;
        for (j.qryEquipamento.first(); !j.qryEquipamento.eof(); j.qryEquipamento.next())
            l << j.qryEquipamento.fieldByName(QStringLiteral("Prefixo")).asString();
        return l;
    }
};

// The list holds the active equipment with a model; a condition is needed to run; a condition
// that lists nothing ends at once.
TEST_F(GeracaoDeOS, CondicaoEListaVazia)
{
    TGeracaoOS janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Geração de OS"));
    EXPECT_EQ(janela.memFiltro->toPlainText(), TGeracaoOS::SemFiltro());
    EXPECT_EQ(Prefixos(janela), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E4")}));
    try {
        janela.btnGerarParaTodosClick();
        // ADD_FAILURE records without throwing, so the handler below sees only the window's own
        // refusal.
        ADD_FAILURE() << "ran without a condition";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar um filtro."));
    }
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);

    janela.memFiltro->setPlainText(QStringLiteral("Prefixo: NADA"));
    janela.AplicarFiltroEOrdem(janela.Ordem);
    EXPECT_EQ(janela.qryEquipamento.recordCount(), 0);
    janela.btnGerarParaTodosClick();
    ASSERT_TRUE(janela.Evolucao);
    EXPECT_EQ(janela.Evolucao->lblFase->text(), QStringLiteral("Geração concluída, não foi gerada nenhuma OS"));
    EXPECT_EQ(janela.Evolucao->lstErros->topLevelItemCount(), 0);
    // isVisibleTo asks whether the label would show if its window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(janela.Evolucao->lblImprimirErros->isVisibleTo(janela.Evolucao));
    EXPECT_EQ(janela.Evolucao->btnCancelar->text(), QStringLiteral("OK")) << "the window stays until the operator closes it";
}

// The order is a column of the list; a stored name that is none is dropped, not pasted.
TEST_F(GeracaoDeOS, OrdemPorUmaColunaDaLista)
{
    // 'A' sorts before the "Máquina E1" style of the others, so E4 comes first only if the
    // description really orders the list; by prefix it would be last.
    Sql(QString::fromUtf8("update Veículo set Descrição = 'A' where Veículo = 4"));
    TGeracaoOS janela;
    janela.AplicarFiltroEOrdem(QString::fromUtf8("Descrição"));
    EXPECT_EQ(janela.Ordem, QString::fromUtf8("Descrição"));
    EXPECT_EQ(Prefixos(janela).first(), QStringLiteral("E4"));
    janela.AplicarFiltroEOrdem(QStringLiteral("Prefixo]; delete from EQUIPSM; --"));
    EXPECT_TRUE(janela.Ordem.isEmpty());
    // Dropping the order leaves the condition's result intact: still E1, E2 and E4.
    EXPECT_EQ(janela.qryEquipamento.recordCount(), 3);
    EXPECT_EQ(Contar(QStringLiteral("EQUIPSM")), 4);
}

// Three machines, the second failing: the first and third committed, two generated rows and the
// second's error row; then, the meters moved on, a cancel during the second lets it commit and
// starts no third.
TEST_F(GeracaoDeOS, FalhaDeUmaECancelamento)
{
    Sql(QString::fromUtf8("update Veículo set Situação = 'Ativo' where Veículo = 3"));
    TGeracaoOS janela;
    janela.memFiltro->setPlainText(QStringLiteral("Modelo: CAT"));
    janela.AplicarFiltroEOrdem(QStringLiteral("Prefixo"));
    ASSERT_EQ(Prefixos(janela), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")}));
    Sql(QString::fromUtf8("update Veículo set Situação = 'Inativo' where Veículo = 4"));
    // Applied again so that the list follows the update: E4 leaves and three machines remain for
    // the run.
    janela.AplicarFiltroEOrdem(QStringLiteral("Prefixo"));
    int lidos = 0;
    janela.Gerador().AoPassar = [&](const QString &etapa) {
        // The header stage comes once per machine here, so in prefix order the second count is E2.
        if (etapa == u"cabecalho" && ++lidos == 2)
            throw std::runtime_error("falha do equipamento");
    };
    janela.btnGerarParaTodosClick();
    ASSERT_TRUE(janela.Evolucao);
    EXPECT_EQ(janela.Evolucao->lblFase->text(), QStringLiteral("Geração concluída, foram geradas 2 OS's"));
    EXPECT_EQ(Linhas(*janela.Evolucao),
              (QStringList{QString::fromUtf8("OS |E1 Máquina E1"), QString::fromUtf8("fal|E2 Máquina E2"), QString::fromUtf8("OS |E3 Máquina E3")}));
    EXPECT_TRUE(janela.Evolucao->lstErros->topLevelItem(0)->text(0).endsWith(QStringLiteral(") gerada")));
    EXPECT_TRUE(janela.Evolucao->lblImprimirErros->isVisibleTo(janela.Evolucao));
    QString titulo;
    int linhasImpressas = 0;
    GanchosEvolucao().imprimirLista = [&](const QString &t, const QTreeWidget &l) {
        titulo = t;
        linhasImpressas = l.topLevelItemCount();
    };
    emit janela.Evolucao->lblImprimirErros->linkActivated(QStringLiteral("#"));
    // The hook outlives this test's locals, which it captured by reference, so it is cleared
    // before they go.
    GanchosEvolucao().imprimirLista = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Geração de OS: Listagem"));
    EXPECT_EQ(linhasImpressas, 3);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 2);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM where EQUIPAMENTO = 'E2'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("EQUIPSM where AcRef is null")), 2) << "E2 and the inactive E4 kept theirs";
    janela.Evolucao->btnCancelar->click();

    // AcRef stands at 1000 for E1 and E3 after the first run; a reading of 2000 makes the 1000
    // interval due again.
    for (int v = 1; v <= 3; ++v)
        Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado) values (%1, '2026-05-01', 2000, 2000)").arg(v));
    // Counting restarts so that the second header is E2 again.
    lidos = 0;
    janela.Gerador().AoPassar = [&](const QString &etapa) {
        if (etapa == u"cabecalho" && ++lidos == 2)
            janela.Evolucao->btnCancelar->click();
    };
    janela.btnGerarParaTodosClick();
    ASSERT_TRUE(janela.Evolucao);
    EXPECT_EQ(janela.Evolucao->lblFase->text(), QStringLiteral("Geração cancelada, foram geradas 2 OS's"));
    EXPECT_EQ(janela.Evolucao->lstErros->topLevelItemCount(), 2);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM where EQUIPAMENTO = 'E2'")), 1) << "the machine being generated finished and committed";
    // This one order dates from the first run; a second would mean the cancel was ignored.
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM where EQUIPAMENTO = 'E3'")), 1) << "the third was not started";
    EXPECT_EQ(lidos, 2);
}

// With the sequence option on, the window runs the sequence generator (and its subassemblies).
TEST_F(GeracaoDeOS, OpcaoDeSequenciasEscolheOGerador)
{
    RegistrarGeracaoPorSequencias();
    DefinirPersonalizacaoCliente(12, true);
    std::unique_ptr<TGeradorDeOS> gerador;
    EXPECT_NO_THROW(gerador = CriarGeradorDeOS(nullptr));
    // Restored before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // the option on for later tests.
    DefinirPersonalizacaoCliente(12, false);
    ASSERT_TRUE(gerador);
    EXPECT_NE(dynamic_cast<TOSVond *>(gerador.get()), nullptr);
    EXPECT_NE(dynamic_cast<TOS *>(CriarGeradorDeOS(nullptr).get()), nullptr);
}

}
