// "Previsão: Baixa": one side's forecasts with a balance due in the range, ordered by a column
// of the list, written off together in one transaction (balance 0 on the forecast and its rows,
// the forecast amount kept), and a failure leaving every one as it was. On either engine.
#include "Sf/previsao/BaixaPrevisao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QBrush>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace baixaprevisao_teste {

// Tests the window that writes off forecasts, against a real database filled by SetUp with
// documents on both sides. One test covers the search: side, period, order and the message for an
// empty result. The other drives the write-off through its outcomes in turn: nothing selected,
// refused by the user, failed halfway, refused because a balance had already gone, and done. Its
// stages share the same rows, so each failing stage must leave the balances ready for the next.
// Questions are answered through the presenter's queue, which is filled before each click.
class BaixaDePrevisoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        DesligarTodasAsPersonalizacoes();
        // history, due day, balance (the forecast amount 10 more), side
        struct Previsao {
            const char *historico, *vencimento;
            double saldo;
            bool receber;
            const char *tipo;
        };
        // Three rows qualify for June on the payable side: Aluguel, Energia and Agua. Each of the
        // others fails on one point: Baixada has no balance, Depois is due on 1 July, Comum is of
        // another type and Venda is a receivable.
        for (const Previsao &p : std::vector<Previsao>{{"Aluguel", "2026-06-10", 100, false, "Previsão"},
                                                       {"Energia", "2026-06-20 15:30", 50, false, "Previsão"},
                                                       {"Agua", "2026-06-15", 30, false, "Previsão"},
                                                       {"Baixada", "2026-06-12", 0, false, "Previsão"},
                                                       {"Depois", "2026-07-01", 70, false, "Previsão"},
                                                       {"Comum", "2026-06-11", 40, false, "Comum"},
                                                       {"Venda", "2026-06-11", 80, true, "Previsão"}}) {
            const QString tabela = p.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            // The balance goes into both VALORLCTO and VALOR, and 10 more into VALPREV, so Aluguel
            // has 100 and 110; the differing amounts let a test tell which one was cleared. Each
            // arg() fills the lowest placeholders left, which is why the type, %6, comes last in
            // the chain though it stands first in the values.
            Sql(QString::fromUtf8("insert into %1 (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, VALPREV, SITPGTO, HISTORICO) "
                                  "values ('%6', '2026-01-01', '%2', %3, %3, %4, 'P', '%5')")
                    .arg(tabela, QLatin1String(p.vencimento))
                    .arg(p.saldo)
                    .arg(p.saldo + 10)
                    .arg(QLatin1String(p.historico), QString::fromUtf8(p.tipo)));
            // The child tables are named after the document table, DOCPAG giving DOCPAGEV and
            // DOCPAGCC. max(NUMINT) is the document just inserted, so these must run before the
            // next one goes in.
            Sql(QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR, VALPREV) select max(NUMINT), '1', %2, %2 from %1").arg(tabela).arg(p.saldo));
            Sql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR, VALPREV) select max(NUMINT), '1', 'ADM', %2, %2 from %1")
                    .arg(tabela)
                    .arg(p.saldo));
        }
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Returns the first column of the first row, or an invalid QVariant when the query finds no
    // row.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QStringList Historicos(db::Dataset &d)
    {
        QStringList h;
        for (d.first(); !d.eof(); d.next())
            h << d.fieldByName(QString::fromUtf8("Histórico")).asString();
        return h;
    }
    // Searches DOCPAG only, so it serves the payable forecasts and not Venda.
    static int Numero(const char *historico)
    {
        return Valor(QStringLiteral("select NUMINT from DOCPAG where HISTORICO = '%1'").arg(QLatin1String(historico))).toInt();
    }
    // Covers the whole of June 2026, which leaves Depois out by one day.
    static void Periodo(TBaixaPrevisao &j)
    {
        j.edtDe->setDate(QDate(2026, 6, 1));
        j.edtAte->setDate(QDate(2026, 6, 30));
    }
};

TEST_F(BaixaDePrevisoes, ListaPorLadoPeriodoEOrdemDaLista)
{
    TBaixaPrevisao janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Previsão: Baixa"));
    EXPECT_TRUE(janela.rdbPagar->isChecked());
    Periodo(janela);
    janela.Pesquisar(QStringLiteral("Vencimento"));
    // a due date with a time on the range's last day counts; no balance, another kind or month, never
    EXPECT_EQ(Historicos(janela.qryDocrec()), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Agua"), QStringLiteral("Energia")}));
    EXPECT_EQ(janela.Ordem(), QStringLiteral("Vencimento"));
    ASSERT_NE(janela.qryDocrec().findField(QStringLiteral("Fornecedor")), nullptr);
    // the order column's title on the info background, the others cream
    QStringList cores;
    // Titles and colours are read through the model's header data. Only the order column and one
    // other are compared, and the list is sorted so the position of the columns does not matter.
    for (int c = 0; c < janela.grdDocrec->model()->columnCount(); ++c) {
        const QString titulo = janela.grdDocrec->model()->headerData(c, Qt::Horizontal).toString();
        const QColor cor = janela.grdDocrec->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
        if (titulo == u"Vencimento" || titulo == u"Valor")
            cores << titulo + u' ' + cor.name();
    }
    cores.sort();
    EXPECT_EQ(cores, (QStringList{QStringLiteral("Valor #fffbf0"), QStringLiteral("Vencimento #ffffe1")}));
    janela.qryDocrec().first();
    // The first row in order of due date is Aluguel, with a balance of 100, shown with a decimal
    // comma and two places.
    EXPECT_EQ(janela.qryDocrec().fieldByName(QStringLiteral("Valor")).displayText(), QStringLiteral("100,00"));

    // only a column of the list orders it: a name that is none falls back to the database's order
    janela.Pesquisar(QStringLiteral("Valor] desc; drop table DOCPAG --"));
    // An unknown column leaves the order empty, and the search still runs and lists the same three
    // forecasts.
    EXPECT_EQ(janela.Ordem(), QString());
    EXPECT_EQ(janela.qryDocrec().recordCount(), 3);

    janela.rdbReceber->setChecked(true);
    // The side is read when the search runs, so the new choice takes effect here. The party column
    // changes with it, from Fornecedor to Cliente.
    janela.Pesquisar();
    EXPECT_EQ(Historicos(janela.qryDocrec()), QStringList{QStringLiteral("Venda")});
    ASSERT_NE(janela.qryDocrec().findField(QStringLiteral("Cliente")), nullptr);

    // nothing in the range: told so
    janela.edtDe->setDate(QDate(2025, 1, 1));
    janela.edtAte->setDate(QDate(2025, 1, 31));
    // Drops the messages of earlier steps, so texts() holds only what this search shows.
    presenter.shown.clear();
    janela.Pesquisar();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Nenhum documento foi encontrado")});
}

TEST_F(BaixaDePrevisoes, BaixaDasSelecionadasNumaTransacao)
{
    TBaixaPrevisao janela;
    Periodo(janela);
    janela.Pesquisar(QStringLiteral("Vencimento"));
    ASSERT_EQ(janela.qryDocrec().recordCount(), 3);

    // nothing selected: the question is asked, and nothing changes
    janela.grdDocrec->selectionModel()->clearSelection();
    presenter.answers = {ui::ModalResult::Yes};
    janela.btnBaixarClick();
    // The four are Aluguel, Energia, Agua and Depois; Baixada already has no balance and Comum is
    // not a forecast.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Previsão' and VALOR > 0")).toInt(), 4);

    // three selected: the plural question with the number; "No" keeps them
    auto *selecao = janela.grdDocrec->selectionModel();
    // Selects rows 0 to 2 from their first cells, the Rows flag widening the selection to whole
    // rows. It is called again before each click, so a search or an earlier click cannot change
    // what is being written off.
    const auto selecionarTudo = [&] {
        selecao->select(QItemSelection(janela.grdDocrec->model()->index(0, 0), janela.grdDocrec->model()->index(2, 0)),
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    selecionarTudo();
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::No};
    janela.btnBaixarClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Você confirma a baixa das 3 previsões selecionadas ?")});
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.caption, QString::fromUtf8("Atenção"));
    // "No" is the default button, so pressing Enter by habit does not write anything off.
    EXPECT_EQ(presenter.shown[0].message.defaultButton, ui::ModalResult::No);
    EXPECT_EQ(janela.qryDocrec().recordCount(), 3);

    // a failure on the last one's rows keeps all three
    const int agua = Numero("Agua");
    const int energia = Numero("Energia");
    // The trigger fails the update of Energia's DOCPAGEV row. In SQLite raise(abort) undoes only
    // the statement that failed, so Agua keeping its 30 depends on the write-off rolling back its
    // whole transaction.
    Criar(NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_na_baixa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                        "IF NEW.\"NUMDOC\" = %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$; "
                                        "CREATE TRIGGER falha_na_baixa BEFORE UPDATE ON \"DOCPAGEV\" FOR EACH ROW EXECUTE FUNCTION falha_na_baixa()")
                                 .arg(energia)
                       : QStringLiteral("create trigger falha_na_baixa before update on DOCPAGEV when new.NUMDOC = %1 "
                                        "begin select raise(abort, 'falha injetada'); end")
                             .arg(energia));
    selecionarTudo();
    presenter.answers = {ui::ModalResult::Yes};
    EXPECT_ANY_THROW(janela.btnBaixarClick());
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(agua)).toDouble(), 30.0);
    // The cost-centre row is checked as well as the document, since both belong to the same
    // transaction.
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAGCC where NUMDOC = %1").arg(agua)).toDouble(), 30.0);
    // Has to go before the last stage, which updates the same Energia row and must succeed.
    Criar(NoPostgres() ? QStringLiteral("DROP TRIGGER falha_na_baixa ON \"DOCPAGEV\"") : QStringLiteral("drop trigger falha_na_baixa"));

    // one written off by another workstation after the list was read: the click is refused, naming it
    janela.Pesquisar();
    const int aluguel = Numero("Aluguel");
    // Changes the balance behind the window's back, after the search: the list still offers
    // Aluguel as open, and only a check at the time of writing can notice.
    Sql(QStringLiteral("update DOCPAG set VALOR = 0 where NUMINT = %1").arg(aluguel));
    selecionarTudo();
    presenter.answers = {ui::ModalResult::Yes};
    try {
        janela.btnBaixarClick();
        // Reached only if the click did not throw; without it the test would pass when nothing is
        // refused.
        ADD_FAILURE() << "written off twice";
    } catch (const std::exception &e) {
        EXPECT_EQ(MensagemDaExcecao(e), QString::fromUtf8("Previsão %1 já foi baixada").arg(aluguel));
    }
    // One stale forecast stops the whole selection, so Agua is still open.
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(agua)).toDouble(), 30.0);
    // Gives Aluguel its balance back, so that the next search lists all three again.
    Sql(QStringLiteral("update DOCPAG set VALOR = 100 where NUMINT = %1").arg(aluguel));

    janela.Pesquisar();
    selecionarTudo();
    presenter.answers = {ui::ModalResult::Yes};
    janela.btnBaixarClick();
    // No search is made after the click, so the window itself must have refreshed its list.
    EXPECT_EQ(janela.qryDocrec().recordCount(), 0) << "the written-off forecasts leave the list";
    for (const char *h : {"Aluguel", "Energia", "Agua"}) {
        SCOPED_TRACE(h);
        const int n = Numero(h);
        // One query covers both amounts: the sum is 0 when each has been cleared.
        EXPECT_EQ(Valor(QStringLiteral("select VALOR + VALORLCTO from DOCPAG where NUMINT = %1").arg(n)).toDouble(), 0.0);
        // The forecast amounts are 110, 60 and 40, so a value above 10 shows that the write-off
        // did not clear them.
        EXPECT_GT(Valor(QStringLiteral("select VALPREV from DOCPAG where NUMINT = %1").arg(n)).toDouble(), 10.0);
        EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAGCC where NUMDOC = %1").arg(n)).toDouble(), 0.0);
        EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAGEV where NUMDOC = %1").arg(n)).toDouble(), 0.0);
    }
    // Depois was outside the period and so never in the list; its balance must not have moved.
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where HISTORICO = 'Depois'")).toDouble(), 70.0);
}

} // namespace baixaprevisao_teste
