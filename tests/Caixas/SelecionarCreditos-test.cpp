// The customer credits a sales quote uses: which credits are offered with which balance, the
// proposal, OK replacing the quote's uses and Cancel leaving them as stored.
#include "support/ModuloConectado.h"

#include "Caixas/SelecionarCreditos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QTableWidget>

namespace {

// Seeds one customer and one quote, then lets a case add credits, open the quote and its uses as
// two batch datasets, run the selection on them and save. Results are read back from the tables as
// short texts, so a case compares what was stored and not what the datasets hold in memory.
class CreditosDoOrcamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *s : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (91, 'Cliente dos Créditos')",
                 // the quote being edited: 500.00 in March
                 "insert into \"Orçamento\" (NUMORC, CLIENTE, DATAEMI, TOTITENS, VALORLCTO, SITORC) values "
                 "(11, 91, '2026-03-10 00:00:00', 500, 500, 'E')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(s));
    }
    static void Executar(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    static void Credito(int numint, double valor, const char *data)
    {
        // %1 and %2 each fill more than one place: VALOR and VALORLCTO get the same amount, and
        // the history carries the credit's number. SITPGTO 'Q' matters, since a credit with 'P' is
        // not offered.
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, VALOR, VALORLCTO, SITPGTO, DATAVENC, HISTORICO) "
                                                    "values (%1, 'Credito', 91, %2, %2, 'Q', '%3 00:00:00', 'Crédito %1')")
                                         .arg(numint)
                                         .arg(valor)
                                         .arg(QString::fromLatin1(data)));
    }
    void Abrir(int numorc = 11)
    {
        // Closed first because a case may call Abrir again for another quote. With batch locking
        // the changes wait for applyUpdates in Gravar.
        for (db::Dataset *d : {&orcamento, &creditos}) {
            d->close();
            d->setConnection(&ModuloDados->Empresa);
            d->setLockType(db::LockType::BatchOptimistic);
        }
        orcamento.setSql(QString::fromUtf8("select * from \"Orçamento\" where NUMORC = %1").arg(numorc));
        creditos.setSql(QString::fromUtf8("select * from \"OrçamentoCred\" where NUMORC = %1").arg(numorc));
        orcamento.open();
        creditos.open();
        // A use added by the code under test gets its quote number here. numorc is captured by
        // value because the handler outlives this call.
        creditos.onNewRecord.set([numorc](db::Dataset &d) { d.fieldByName(QStringLiteral("NUMORC")).setValue(numorc); });
    }
    void Gravar()
    {
        // An edit still open on the quote is posted first so that it belongs to the batch; then
        // the quote is applied, and its uses after it.
        if (orcamento.isEditing())
            orcamento.post();
        orcamento.applyUpdates();
        creditos.applyUpdates();
    }
    // Uses a dataset of its own and reads quote 11 whatever number Abrir was given. One use of 500
    // on credit 301 reads "301:500.00 total:500.00"; a null ValorCredito counts as 0.
    static QString Usos()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select NUMINT, Valor from \"OrçamentoCred\" where NUMORC = 11 order by NUMINT"));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString() + u':' + QString::number(d.field(1).asFloat(), 'f', 2);
        r << QStringLiteral("total:") + QString::number(Primeiro("select coalesce(ValorCredito, 0) from \"Orçamento\" where NUMORC = 11"), 'f', 2);
        return r.join(u' ');
    }
    static double Primeiro(const char *sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8(sql));
        d.open();
        return d.field(0).asFloat();
    }
    // Writes one "number=balance" for each entry, with a star when it is marked for use:
    // "301=100.00*".
    static QString Saldos(const std::vector<caixas::TCreditoDisponivel> &l)
    {
        QStringList r;
        for (const auto &c : l)
            r << QString::number(c.Interno) + u'=' + QString::number(c.Saldo, 'f', 2) + (c.Vincular ? QStringLiteral("*") : QString());
        return r.join(u' ');
    }
    db::Dataset orcamento, creditos;
};

TEST_F(CreditosDoOrcamento, CreditoMaiorQueOOrcamentoUsaSoOValorDoOrcamento)
{
    Credito(301, 800, "2026-03-02");
    Abrir();
    int mostradas = 0;
    QString titulo;
    ui::ScopedModalRunner ok([&](QWidget *w) {
        ++mostradas;
        titulo = w->windowTitle();
        auto *j = static_cast<caixas::TSelecionarCreditos *>(w);
        EXPECT_EQ(j->grdCreditos->item(0, 0)->checkState(), Qt::Checked) << "proposed: dated in the quote's month";
        EXPECT_EQ(j->grdCreditos->horizontalHeaderItem(0)->text(), QStringLiteral("Vincular"));
        // The runner answers Accepted without a click on OK, so the ticks are read from the grid
        // by hand.
        j->LerMarcas();
        return int(QDialog::Accepted);
    });
    // With false as the last argument the window selects credits; with true it is the
    // consultation. The credit has 800 and the quote is worth 500, so 500 is used and 300 stays
    // free.
    caixas::SelecionarCreditosCliente(orcamento, creditos, true, false);
    Gravar();
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(titulo, QString::fromUtf8("Créditos de Clientes"));
    EXPECT_EQ(Usos(), QStringLiteral("301:500.00 total:500.00"));
}

TEST_F(CreditosDoOrcamento, SaldoDescontaParcelasOrcamentosAbertosEUsoDireto)
{
    Credito(301, 600, "2026-03-02");
    Credito(302, 100, "2026-04-20");
    Credito(303, 50, "2026-03-05");
    // Credit 301 keeps 600 - 300 (open quote 12) - 200 (instalment) = 100. Credit 302 keeps its
    // 100. Credit 303 drops out at 50 - 50 = 0, although the quote that names it, 13, is a
    // rejected one: the rejection frees the uses in OrçamentoCred but not this direct credit.
    for (const char *s : {
             // another open quote uses 300 of 301; a rejected one uses 100 and the quote edited 40: neither counts
             "insert into \"Orçamento\" (NUMORC, CLIENTE, SITORC) values (12, 91, 'E'), (13, 91, 'R')",
             "insert into \"OrçamentoCred\" (NUMORC, NUMINT, Valor) values (12, 301, 300), (13, 301, 100), (11, 301, 40)",
             // 200 of it pays an instalment of a receivable
             "insert into DOCREC (NUMINT, TIPO, CLIENTE, VALOR, VALORLCTO, SITPGTO, DATAVENC) values (400, 'Duplicata', 91, 200, 200, 'P', '2026-03-01 00:00:00')",
             "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, NUMADT) values (400, '2026-03-01 00:00:00', 200, 301)",
             // 303 is named whole by a quote's own credit: nothing left
             "update \"Orçamento\" set NumintCredito = 303, ValorCredito = 50 where NUMORC = 13",
             // a pending credit and one written off are not offered; nor another customer's
             "insert into DOCREC (NUMINT, TIPO, CLIENTE, VALOR, VALORLCTO, SITPGTO, SITADT, DATAVENC) values "
             "(304, 'Credito', 91, 70, 70, 'P', null, '2026-03-01 00:00:00'), (305, 'Credito', 91, 70, 70, 'Q', 'B', '2026-03-01 00:00:00'), "
             "(306, 'Credito', 92, 70, 70, 'Q', null, '2026-03-01 00:00:00')",
         })
        Executar(s);
    // The second argument is the quote being edited; its own stored use of 40 is left out of the
    // sum, so it does not reduce what can be chosen again.
    auto lista = caixas::CreditosDoCliente(91, 11);
    caixas::ProporCreditos(lista, 500, QDate(2026, 3, 10));
    EXPECT_EQ(Saldos(lista), QStringLiteral("301=100.00* 302=100.00")) << "302 is dated after the quote's month: listed, not proposed";
}

TEST_F(CreditosDoOrcamento, CadaCreditoGastaSeuSaldoUmaVezPorMaisPartesMarcadas)
{
    Credito(301, 300, "2026-03-02");
    // The two parts of 150 add up to the whole 300, so the list has one entry for each part and
    // none for a rest.
    Executar("insert into docrecba (NUMINT, Data, Valor) values (301, '2026-03-03 00:00:00', 150), (301, '2026-03-04 00:00:00', 150)");
    // 200 of it already used by another open quote: 100 left, however many parts are ticked
    Executar("insert into \"Orçamento\" (NUMORC, CLIENTE, SITORC) values (12, 91, 'E')");
    Executar("insert into \"OrçamentoCred\" (NUMORC, NUMINT, Valor) values (12, 301, 200)");
    Abrir();
    auto lista = caixas::CreditosDoCliente(91, 11);
    ASSERT_EQ(lista.size(), 2u) << "two scheduled parts, no remainder";
    // Ticked directly, without ProporCreditos, to have both parts of the same credit chosen at
    // once.
    for (auto &c : lista)
        c.Vincular = true;
    // The parts ask for 150 + 150, but the balance of 100 belongs to the credit and not to the
    // part: one use of 100 is written, not two.
    caixas::AplicarCreditos(orcamento, creditos, lista);
    Gravar();
    EXPECT_EQ(Usos(), QStringLiteral("301:100.00 total:100.00"));
}

TEST_F(CreditosDoOrcamento, CancelarMantemOsUsosGravados)
{
    Credito(301, 800, "2026-03-02");
    Executar("insert into \"OrçamentoCred\" (NUMORC, NUMINT, Valor) values (11, 301, 120)");
    // ValorCredito is set to agree with the stored use, so the total read at the end can show a
    // change in either table.
    Executar("update \"Orçamento\" set ValorCredito = 120 where NUMORC = 11");
    Abrir();
    ui::ScopedModalRunner cancelar([](QWidget *) { return int(QDialog::Rejected); });
    caixas::SelecionarCreditosCliente(orcamento, creditos, true, false);
    // Saved even after Cancel: a change left pending in the datasets would reach the tables here
    // and show up in Usos.
    Gravar();
    EXPECT_EQ(Usos(), QStringLiteral("301:120.00 total:120.00"));
}

TEST_F(CreditosDoOrcamento, RecusasENadaParaOferecer)
{
    Credito(301, 800, "2026-03-02");
    int mostradas = 0;
    // Also guards the selecting calls: if one of them did open a window, its caption would fail
    // the check here and the count would go up.
    ui::ScopedModalRunner contar([&](QWidget *w) {
        ++mostradas;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Consulta de Créditos"));
        EXPECT_EQ(static_cast<caixas::TSelecionarCreditos *>(w)->grdCreditos->horizontalHeaderItem(0)->text(), QStringLiteral("Valor"));
        return int(QDialog::Accepted);
    });
    // a quote of no value is refused before anything is shown or changed
    Executar("insert into \"Orçamento\" (NUMORC, CLIENTE, DATAEMI, SITORC) values (14, 91, '2026-03-10 00:00:00', 'E')");
    // Quote 14 has neither TOTITENS nor VALORLCTO, which is what makes its value fail the test for
    // more than zero.
    Abrir(14);
    try {
        caixas::SelecionarCreditosCliente(orcamento, creditos, true, false);
        ADD_FAILURE() << "no refusal";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Valor do orçamento deve ser maior que zero"));
    }
    // a consultation shows it and changes nothing
    caixas::SelecionarCreditosCliente(orcamento, creditos, true, true);
    // One window so far, and it was the consultation's: the refused call showed none.
    EXPECT_EQ(mostradas, 1);
    EXPECT_FALSE(orcamento.isEditing());
    // another customer with no credit: nothing shown
    Executar("insert into \"Orçamento\" (NUMORC, CLIENTE, DATAEMI, TOTITENS, VALORLCTO, SITORC) values (15, 92, '2026-03-10 00:00:00', 10, 10, 'E')");
    Abrir(15);
    caixas::SelecionarCreditosCliente(orcamento, creditos, true, false);
    EXPECT_EQ(mostradas, 1);
}

} // namespace
