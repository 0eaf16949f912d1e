// "Subconjunto: Edição" in its two modes, on a real company database.
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/subconjuntos/EdicaoSubConjunto.h"
#include "FrotaDosSubconjuntos.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the real TEdicaoSubConjunto window as a user would, clicking its buttons and filling
// TabelaEdicao, then reads the outcome back by SQL through Contar and Valor of the base fixture.
// DefinirModo comes first in each window, since the two modes differ in visible controls and in
// the history they write. Messages go to the presenter, whose recorded texts are checked for
// refusals and printed when a save fails. The history test opens an existing record by its key
// instead of adding one.
class EdicaoSubConjunto : public FrotaDosSubconjuntos {
protected:
    void TearDown() override
    {
        // RotuloEColunasDoHistorico ends its last pass with option 12 on, so the options are
        // switched off here for the next test.
        DesligarTodasAsPersonalizacoes();
        FrotaDosSubconjuntos::TearDown();
    }
    // A new subassembly typed and applied; true when it was saved.
    bool Novo(TEdicaoSubConjunto &j, const QString &codigo, const QString &situacao = QStringLiteral("Estoque"))
    {
        j.btnIncluir->click();
        db::Dataset &t = j.TabelaEdicao;
        t.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
        t.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(QStringLiteral("MOT"));
        t.fieldByName(QStringLiteral("MARCACUM")).setValue(250);
        t.fieldByName(QString::fromUtf8("Situação")).setValue(situacao);
        // Counted after typing and before Apply, so the result is the growth in rows whatever was
        // there before. With SC1 stored, a refused "sc1" compares 1 > 1 and gives false.
        const int antes = Contar(QStringLiteral("SUBCONJSM"));
        j.btnAplicar->click();
        return Contar(QStringLiteral("SUBCONJSM")) > antes;
    }
    // Entries of selected() are tab-separated and their first part is the field name, which is
    // what the tests compare.
    static QStringList Colunas(const TGradeEdicao &g)
    {
        QStringList titulos;
        for (const QString &c : g.selected())
            titulos << c.section(u'\t', 0, 0);
        return titulos;
    }
};

// The movement menu's short window gives a new subassembly one first row "Inclusão manual" on
// the server's date, once; the full window writes none of its own. Neither saves an empty or a
// repeated code.
TEST_F(EdicaoSubConjunto, PrimeiraLinhaDoHistoricoSoNaEdicao)
{
    TEdicaoSubConjunto edicao;
    edicao.DefinirModo(QString::fromUtf8("Edição"));
    // isVisibleTo asks whether the control would show if the window did. The window is never shown
    // here, so isVisible would be false for every control.
    EXPECT_FALSE(edicao.btnExcluir->isVisibleTo(&edicao));
    EXPECT_FALSE(edicao.grdSubconjuntoHis->isVisibleTo(&edicao));
    ASSERT_TRUE(Novo(edicao, QStringLiteral("SC1"))) << presenter.texts().join(u'\n').toStdString();
    const int id = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'SC1'")).toInt();
    // The 250 is the MARCACUM typed by Novo, and 'Estoque' is its default Situação: the first row
    // repeats what was typed in the record.
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis where ID_SUBCONJ = %1 and Histórico = 'Inclusão manual' and Operação = 'Estoque' "
                                       "and Acumulado = 250").arg(id)),
              1);
    EXPECT_EQ(Valor(QStringLiteral("select Data from SubconjHis where ID_SUBCONJ = %1").arg(id)).toDateTime().date(),
              ModuloDados->ObterDataServidor());
    // A second save of the same record must change SERIE without writing "Inclusão manual" again,
    // so the history stays at one row.
    edicao.TabelaEdicao.edit();
    edicao.TabelaEdicao.fieldByName(QStringLiteral("SERIE")).setValue(QStringLiteral("A-77"));
    edicao.btnAplicar->click();
    EXPECT_EQ(Valor(QStringLiteral("select SERIE from SUBCONJSM where ID_SUBCONJ = %1").arg(id)).toString(), QStringLiteral("A-77"));
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 1);

    // a refused record is given up: its loss is confirmed
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    // Clears the messages so far, so that the text found below comes from the refused attempts.
    presenter.shown.clear();
    // SC1 is already stored: a code differing only in case counts as repeated, and the message
    // shows it as typed.
    EXPECT_FALSE(Novo(edicao, QStringLiteral("sc1")));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Já existe um subconjunto com o código sc1"))) << presenter.texts().join(u'\n').toStdString();
    // Drops whatever is left of the refused record before Novo clicks Incluir again.
    edicao.TabelaEdicao.cancel();
    // Two spaces count as an empty code.
    EXPECT_FALSE(Novo(edicao, QStringLiteral("  ")));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("É preciso informar o código do subconjunto"))) << presenter.texts().join(u'\n').toStdString();
    edicao.TabelaEdicao.cancel();

    TEdicaoSubConjunto manutencao;
    manutencao.DefinirModo(QString::fromUtf8("Manutenção"));
    EXPECT_TRUE(manutencao.btnExcluir->isVisibleTo(&manutencao));
    ASSERT_TRUE(Novo(manutencao, QStringLiteral("SC2"))) << presenter.texts().join(u'\n').toStdString();
    // The count covers the whole table: the one row is still SC1's, so saving SC2 wrote none.
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 1);
}

// The full window saves the typed history with the subassembly and shows it newest first.
TEST_F(EdicaoSubConjunto, HistoricoGravadoComORegistro)
{
    // Inserted by SQL with no history, so the two rows counted at the end come from the window.
    const int id = Subconjunto(QStringLiteral("SC1"), QStringLiteral("EQ1"));
    TEdicaoSubConjunto j;
    j.DefinirModo(QString::fromUtf8("Manutenção"));
    j.DefinirTextoDaChave(QString::number(id));
    j.BuscarRegistroDaChave();
    ASSERT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("SC1"));
    // Calls the grid's enter handler directly, since no focus moves in the test, before any row is
    // appended.
    j.grdSubconjuntoHisEnter();
    // The older day is typed first, so finding "Veículo" on top later proves the sort by date and
    // not the typing order.
    for (const auto &[dia, operacao] : {std::pair{1, "Estoque"}, {3, "Veículo"}}) {
        j.qrySubconjuntoHis.append();
        j.qrySubconjuntoHis.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, dia), QTime(8, 0)));
        j.qrySubconjuntoHis.fieldByName(QString::fromUtf8("Operação")).setValue(QString::fromUtf8(operacao));
        j.qrySubconjuntoHis.fieldByName(QStringLiteral("EQUIPAMENTO")).setValue(QStringLiteral("EQ1"));
        j.qrySubconjuntoHis.post();
    }
    EXPECT_TRUE(j.HistoricoAlterado);
    j.btnAplicar->click();
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_SUBCONJ = %1").arg(id)), 2) << presenter.texts().join(u'\n').toStdString();
    j.qrySubconjuntoHis.first();
    EXPECT_EQ(j.qrySubconjuntoHis.fieldByName(QString::fromUtf8("Operação")).asString(), QString::fromUtf8("Veículo"));
    // "Trator" was never typed: it is the description of vehicle 1, which the fixture ties to EQ1.
    EXPECT_EQ(j.qrySubconjuntoHis.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Trator"));
    // Subconjunto inserted the record with Situação 'Estoque'; the status now agrees with the row
    // of 3 March, the latest move.
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterStatusSubconj(%1)").arg(id)).toString(), QString::fromUtf8("Veículo"));
}

// The durability's label follows the unit; the installation option chooses between the
// documents' links and their numbers in the history.
TEST_F(EdicaoSubConjunto, RotuloEColunasDoHistorico)
{
    // An empty unit gives the bare label, with no empty brackets after it.
    struct Caso {
        const char *unidade, *rotulo;
    } casos[] = {{"", "Durabilidade"}, {"H", "Durabilidade (Hora)"}, {"K", "Durabilidade (Km)"}, {"D", "Durabilidade (Dias)"}};
    for (const Caso &c : casos)
        EXPECT_EQ(TEdicaoSubConjunto::TextoDaDurabilidade(QString::fromLatin1(c.unidade)), QString::fromLatin1(c.rotulo));
    const int id = Subconjunto(QStringLiteral("SC1"));
    // The unit is stored before any window opens, so the label checked below must come from
    // loading the record.
    Sql(QStringLiteral("update SUBCONJSM set AcumuladoUnid = 'K' where ID_SUBCONJ = %1").arg(id));

    for (const bool personalizada : {false, true}) {
        SCOPED_TRACE(personalizada);
        // Set before the window is built, and a new window is made in each pass, so the columns
        // are chosen under the option being tested.
        DefinirPersonalizacaoCliente(12, personalizada);
        TEdicaoSubConjunto j;
        j.DefinirModo(QString::fromUtf8("Manutenção"));
        j.DefinirTextoDaChave(QString::number(id));
        j.BuscarRegistroDaChave();
        EXPECT_EQ(j.lblDurabilidade->text(), QStringLiteral("Durabilidade (Km)"));
        const QStringList colunas = Colunas(*j.grdSubconjuntoHis);
        EXPECT_TRUE(colunas.contains(QStringLiteral("ID_ITOSINTERNA")));
        // With the option off, colunas must hold these three and lack the three below; with it on,
        // the reverse. ID_ITOSINTERNA stays in both cases.
        for (const char *c : {"ID_DOCPAGIT", "ID_DOCRECIT", "ID_PEDIDOIT"})
            EXPECT_EQ(colunas.contains(QString::fromLatin1(c)), !personalizada) << c;
        for (const char *c : {"PEDIDO", "NF", "OSE"})
            EXPECT_EQ(colunas.contains(QString::fromLatin1(c)), personalizada) << c;
    }
}

}
