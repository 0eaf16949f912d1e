// The CPRB apuração editor on a real company database: a typed number kept, the period's revenue
// computed at the first save, an item's base and contribution after its revenue is typed, the
// header's totals those of the rows saved, the lists' stored values, and "Excluir" taking the
// items, adjustments and processes along.
#include "fiscal/cprb/EdicaoApuracaoCPRB.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each test starts from a company database with one branch and one sale in March 2026. The tests
// enter data through the editor's own controls and datasets, save or delete with its click
// methods, then read the tables back with separate queries, so what is checked is what was stored.
// The revenue figure they all rest on is 2 units at 500, that is 1,000, at a rate of 2.5 %.
class EdicaoCPRB : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registration precedes the base SetUp, so whatever the base class runs already finds the
        // numbering procedures in place.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base SetUp ends that function, not this one.
        // Without this check the inserts below would run against a database that may not have been
        // opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The branches are emptied first so that inserting '01' cannot meet an existing row. The
        // sale's date, 5 March, matters: the March period of Cabecalho includes it and the
        // February period of the second test does not.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into REF (Numref, Ident, Tipo, AtividadeEconomica, \"AlíquotaCPRB\") values (20, 'Serviço A', 'S', '12345678', 2.5)",
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, SITPGTO) values (10, 'Venda', '001', '2026-03-05 00:00:00', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (10, 20, 2, 500)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Reads through a dataset of its own rather than the editor's, so an assertion sees the
    // database and not values still held by the form. It takes the first field of the first row,
    // so the query should return one; the count queries do so even over an empty table.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).value();
    }
    // Fills a new header without saving it, so a test can still change fields before its first
    // save. The number goes in through the edit box, as an operator would type it, while branch
    // and period go straight to the dataset. An empty number leaves it to the save to supply one.
    static void Cabecalho(TEdicaoApuracaoCPRB &e, const QString &numero)
    {
        e.btnIncluirClick();
        e.edtApuracao->setText(numero);
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataIni")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFim")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
    }
    // Joins what the presenter has recorded so far. The record accumulates, so a test that
    // compares the whole text has to clear presenter.shown first.
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(EdicaoCPRB, NumeroDigitadoEReceitaNaPrimeiraGravacao)
{
    TEdicaoApuracaoCPRB e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Apuração da CPRB"));
    EXPECT_FALSE(e.grdAjustes->isEnabled()) << "the adjustments wait for the apuração's number";
    EXPECT_FALSE(e.lnkRecalcular->isEnabled());
    Cabecalho(e, QStringLiteral("57"));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("id")).asInteger(), 57);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ApuracaoContribuicaoReceitaBrutaIt where idApuracao = 57")).toInt(), 1)
        << "the period's revenue at the first save; " << Mostrado().toStdString();
    // The stored header total comes from the seeded sale, 2 x 500 = 1,000, although no item was
    // typed.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VL_REC_TOT_EST from ApuracaoContribuicaoReceitaBruta where id = 57")).toDouble(), 1000);
    EXPECT_TRUE(e.grdAjustes->isEnabled());
    EXPECT_TRUE(e.lnkRecalcular->isEnabled());

    // revenue 1,000 less 100 at 2.5 %, the revenue typed again as 800: base 700, contribution 17.50
    ASSERT_FALSE(e.qryItens.isEmpty());
    e.qryItens.first();
    e.qryItens.edit();
    e.qryItens.fieldByName(QStringLiteral("VL_EXC")).setValue(100);
    e.qryItens.fieldByName(QStringLiteral("VL_REC_ATIV_ESTAB")).setValue(800);
    // Base and contribution are expected right after this post, before the apuração is saved
    // again, so the calculation belongs to the editing of the item row. The exclusion was typed
    // before the revenue and must still count.
    e.qryItens.post();
    EXPECT_DOUBLE_EQ(e.qryItens.fieldByName(QStringLiteral("VL_BC_CONT")).asFloat(), 700);
    EXPECT_DOUBLE_EQ(e.qryItens.fieldByName(QStringLiteral("VL_CONT_APU")).asFloat(), 17.5);
    // The process carries 12.50 of suspended contribution, which the header is expected to total
    // in VLRSUSPCPRB after the next save.
    e.qryProcessos.append();
    e.qryProcessos.fieldByName(QStringLiteral("NUM_PROC")).setValue(QStringLiteral("123"));
    e.qryProcessos.fieldByName(QStringLiteral("IND_PROC")).setValue(QStringLiteral("9"));
    e.qryProcessos.fieldByName(QStringLiteral("VLRCPRBSUSP")).setValue(12.5);
    e.qryProcessos.post();
    e.qryAjustes.append();
    e.qryAjustes.fieldByName(QStringLiteral("TPAJUSTE")).setValue(0);
    e.qryAjustes.fieldByName(QStringLiteral("CODAJUSTE")).setValue(QStringLiteral("01"));
    e.qryAjustes.post();
    // The sale in the database still amounts to 1,000, so a stored total of 800 shows that this
    // second save sums the edited item and does not compute the revenue afresh over it.
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VL_REC_TOT_EST from ApuracaoContribuicaoReceitaBruta where id = 57")).toDouble(), 800)
        << "the totals are those of the rows saved";
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VLRSUSPCPRB from ApuracaoContribuicaoReceitaBruta where id = 57")).toDouble(), 12.5);
    EXPECT_EQ(Valor(QStringLiteral("select IND_PROC from ApuracaoContribuicaoReceitaBrutaProc where idApuracao = 57")).toString(), QStringLiteral("9"));

    // The answer is queued before the click because the question is asked and answered inside it.
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluirClick(e.btnExcluir);
    for (const char *tabela : {"ApuracaoContribuicaoReceitaBrutaIt", "ApuracaoContribuicaoReceitaBrutaAjustes", "ApuracaoContribuicaoReceitaBrutaProc"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where idApuracao = 57").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
    // Counted without a filter, since 57 is the one header this test creates; the tables under it
    // are checked by idApuracao in the loop above.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ApuracaoContribuicaoReceitaBruta")).toInt(), 0);
}

// A header saved in a period without revenue keeps what is typed under it: a later save that
// finds revenue computes only when the recalculation's question is answered Yes.
TEST_F(EdicaoCPRB, AjustesDigitadosSoSaoRemovidosComConfirmacao)
{
    TEdicaoApuracaoCPRB e;
    Cabecalho(e, QStringLiteral("60"));
    // February replaces the March dates set by Cabecalho. The seeded sale is of 5 March, so this
    // period has no revenue and the save computes no items.
    e.TabelaEdicao.fieldByName(QStringLiteral("DataIni")).setValue(QDateTime(QDate(2026, 2, 1), QTime()));
    e.TabelaEdicao.fieldByName(QStringLiteral("DataFim")).setValue(QDateTime(QDate(2026, 2, 28), QTime()));
    e.btnSalvarApuracaoClick();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Não foi encontrada receita no período selecionado."))) << Mostrado().toStdString();
    // The header must exist before rows are typed under it, and the two cases below save this same
    // apuração again, so the test stops here if it was not stored.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from ApuracaoContribuicaoReceitaBruta where id = 60")).toInt(), 1);
    e.qryAjustes.append();
    e.qryAjustes.fieldByName(QStringLiteral("TPAJUSTE")).setValue(1);
    e.qryAjustes.fieldByName(QStringLiteral("CODAJUSTE")).setValue(QStringLiteral("11"));
    e.qryAjustes.post();
    e.qryProcessos.append();
    e.qryProcessos.fieldByName(QStringLiteral("NUM_PROC")).setValue(QStringLiteral("77"));
    e.qryProcessos.fieldByName(QStringLiteral("VLRCPRBSUSP")).setValue(3);
    e.qryProcessos.post();
    const auto contar = [](const char *tabela) {
        return Valor(QStringLiteral("select count(*) from %1 where idApuracao = 60").arg(QString::fromLatin1(tabela))).toInt();
    };
    // The order of the cases matters, because both work on the same apuração. No leaves the typed
    // adjustment and process in place, and these are the rows that Yes then removes while
    // computing one item. With Yes first there would be nothing typed left for No to keep.
    const struct {
        const char *Caso;
        ui::ModalResult Resposta;
        int Itens, Ajustes, Processos;
    } casos[] = {
        {"No keeps the typed rows", ui::ModalResult::No, 0, 1, 1},
        {"Yes computes and removes them", ui::ModalResult::Yes, 1, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Caso);
        // Clears the messages of earlier saves, so that the comparison below can require the
        // recalculation's question to be the one text shown.
        presenter.shown.clear();
        presenter.answers = {c.Resposta};
        // Moves the period to March, where the sale is found. On the second pass the dates are
        // already those of March, yet the question is expected again.
        e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("DataIni")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFim")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
        // The save must succeed with either answer: No declines the recalculation, not the saving
        // of the header.
        ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
        EXPECT_EQ(Mostrado(), fiscal::cprb::PerguntaDoRecalculo());
        EXPECT_EQ(contar("ApuracaoContribuicaoReceitaBrutaIt"), c.Itens);
        EXPECT_EQ(contar("ApuracaoContribuicaoReceitaBrutaAjustes"), c.Ajustes);
        EXPECT_EQ(contar("ApuracaoContribuicaoReceitaBrutaProc"), c.Processos);
    }
}

// The branch's code and, beside it, its name chosen from the branches, both over `Filial`.
TEST_F(EdicaoCPRB, FilialPeloNome)
{
    TEdicaoApuracaoCPRB e;
    ASSERT_NE(e.cbxFilial, nullptr);
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
    // Lets pending events run, so that the combo has taken up the field's new value before its
    // text is read.
    QApplication::processEvents();
    EXPECT_EQ(e.cbxFilial->currentText(), QStringLiteral("Matriz"));
    // The text shown is the branch's name while the value is its code. Trimming keeps any padding
    // of the code from affecting the comparison.
    EXPECT_EQ(e.cbxFilial->Valor().toString().trimmed(), QStringLiteral("01"));
}

TEST_F(EdicaoCPRB, SemNumeroASequenciaEListas)
{
    TEdicaoApuracaoCPRB e;
    // With no number typed, the save has to supply the id itself. The test asks for a positive
    // number and not a given one, so it does not depend on where the sequence stands.
    Cabecalho(e, QString());
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_GT(e.TabelaEdicao.fieldByName(QStringLiteral("id")).asInteger(), 0);
    // An entry holds the text shown and the stored value, separated by a tab: "9 - Outros" is
    // displayed and 9 is stored, the same value the first test reads back from IND_PROC.
    EXPECT_TRUE(e.cbxIndicador->Itens().contains(QStringLiteral("9 - Outros\t9")));
    EXPECT_EQ(e.cbxCodigoAjuste->Itens().size(), 11);
    EXPECT_EQ(e.cbxTipoAjuste->Itens().first(), QString::fromUtf8("0 - Ajuste de redução\t0"));
}

}
