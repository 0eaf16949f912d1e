// The closing of a cash desk and its reversal on a real company database: the reversal leaves
// every row of the desk, its entries, the payables and the bank entries as they were; an entry
// left out on the closing day closes next time; expenses of one category and cost centre make one
// line of their sum; a failure at the transfer writes nothing. On either engine.
#include "support/ModuloConectado.h"

#include "Caixas/CaixaFec.h"
#include "Caixas/FechamentoCaixa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

// Closes cash desk 3 and reverses the closing, both through the functions in caixas and through
// the window. SetUp seeds a balance of 100 and six entries, so the expected figures can be worked
// out by hand. The tests lean on tudo, a text snapshot of the tables a closing touches: equal
// snapshots before and after mean that a refusal wrote nothing or that a reversal restored
// everything. linhas supplies the text for the snapshot and for the single checks. A derived
// fixture further down adds a chart of accounts, so that the same closing also has to post
// accounting entries.
class FechamentoDeCaixa : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base SetUp may have failed with an ASSERT, which does not stop this function by
        // itself; c then stays null.
        if (HasFatalFailure() || !ModuloDados)
            return;
        c = &ModuloDados->Empresa;
        // Person 41 answers for the desk, account 7 is tied to it by its Caixa column and account
        // 8 receives its transfers through ContaTrf. The D/Q entries add up to 30 + 20 + 10 + 15 =
        // 75 and the single D/T entry is 200. All six are marked as checked, which a closing
        // demands.
        for (const char *s : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (41, 'Ana')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Loja', '01')",
                 "insert into CONTA (CODCONTA, NOMEBANCO, Caixa) values (7, 'Caixa da loja', 3)",
                 "insert into CONTA (CODCONTA, NOMEBANCO) values (8, 'Banco')",
                 "insert into Caixa (idCaixa, Nome, \"Responsável\", Saldo, Data, ContaTrf) values (3, 'Loja', 41, 100, '2026-04-30 00:00:00', 8)",
                 // 500 supplied, 30 + 20 spent on one category and cost centre, 10 on another, 200 sent to the bank
                 "insert into CaixaDocs (idCaixa, Data, Valor, Tipo, \"Situação\", Categoria, \"Centro de custo\", Obra, Conferido) values "
                 "(3, '2026-05-02 00:00:00', 500, 'C', 'Q', null, null, null, 'S'), "
                 "(3, '2026-05-03 00:00:00', 30, 'D', 'Q', '4.01', '01', 5, 'S'), "
                 "(3, '2026-05-04 00:00:00', 20, 'D', 'Q', '4.01', '01', null, 'S'), "
                 "(3, '2026-05-04 00:00:00', 10, 'D', 'Q', '4.01', '02', null, 'S'), "
                 "(3, '2026-05-05 00:00:00', 200, 'D', 'T', null, null, null, 'S'), "
                 "(3, '2026-05-05 00:00:00', 15, 'D', 'Q', '4.02', '01', null, 'S')",
             })
            c->execute(QString::fromUtf8(s));
        // the settlement of a payable makes its bank entry
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set LANCARBCO = 'S'"));
        // The parameter was changed by plain SQL, so the module's parameters have to be reopened
        // for the closing to see it.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    QString linhas(const QString &sql) const
    {
        // Columns are joined with a bar and rows with a line break, so a whole result compares as
        // one string. A null is spelled NULL to keep it apart from an empty text.
        QStringList out;
        for (const QVariantList &l : c->session().execute(*c, sql, [](const QString &) { return QVariant(); }, 30).rows) {
            QStringList t;
            for (const QVariant &v : l)
                t << (v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed());
            out << t.join(u'|');
        }
        return out.join(u'\n');
    }
    // every row the closing touches
    QString tudo() const
    {
        // The row queries have a fixed order, without which two equal states could give different
        // texts. The left join keeps an accounting header visible even if it has no lines. Tables
        // that are only counted reveal rows added or left behind, not changed values.
        QString t;
        for (const char *s : {"select idCaixa, Nome, Saldo, Data, ContaTrf from Caixa order by idCaixa",
                              "select idCaixaDocs, Valor, Conferido, Pgto, Lcto from CaixaDocs order by idCaixaDocs",
                              "select NUMINT, VALOR, SITPGTO from DOCPAG order by NUMINT",
                              "select NUMDOC, CONTAEV, CONTACC, VALOR from DOCPAGCC order by id",
                              "select NUMDOC, CONTAEV, VALOR from DOCPAGEV order by id",
                              "select NUMLAN, CODCONTA, D_C, VALOR from DIARIO order by NUMLAN",
                              "select count(*) from DOCPAGVC", "select count(*) from diaevent",
                              "select h.Tipo, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR from LCBA2Hdr h left join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                              "order by h.NUMLCT, l.A02_D_C, l.A02_CODCTA",
                              "select count(*) from CaixaFechamento"})
            t += linhas(QString::fromUtf8(s)) + u'\n';
        return t;
    }
    // The smallest proposal the tests close with. DataLida and SaldoLido are left as they are by
    // default; the test with a second workstation fills them in.
    static caixas::TPropostaFatura proposta()
    {
        caixas::TPropostaFatura p;
        p.Local = QStringLiteral("01");
        p.Documento = QStringLiteral("DIN");
        return p;
    }
    // Borrowed from ModuloDados, so the fixture never deletes it.
    db::Connection *c = nullptr;
};

TEST_F(FechamentoDeCaixa, FechaEmUmPagarQuitadoEUmaTransferenciaEOEstornoDeixaTudoComoEstava)
{
    const QString antes = tudo();
    // The batch date is that of the latest entries, so all six take part: the C entry adds 500,
    // the D/Q entries are spent and the D/T entry is transferred.
    const caixas::TResultadoFechamento r = caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), proposta());
    EXPECT_DOUBLE_EQ(r.Despesas, 75);
    EXPECT_DOUBLE_EQ(r.Transferencias, 200);
    EXPECT_DOUBLE_EQ(r.Saldo, 325) << "100 + 500 - 75 - 200";
    // The payable covers the 75 of expenses and leaves the transfer out. It is made out to person
    // 41, paid from the desk's own account 7, and its header names no works.
    EXPECT_EQ(linhas(QStringLiteral("select VALOR, SITPGTO, FORNECEDOR, HISTORICO, CODCONTA, Obra from DOCPAG where NUMINT=%1").arg(r.Pgto)),
              QStringLiteral("75|Q|41|Faturamento do caixa 3 de Ana (Loja)|7|NULL"));
    // 30 and 20 share category 4.01 and cost centre 01, so they become one line of 50. That line
    // keeps works 5 even though only the first of the two names it. The 10 and the 15 differ in
    // cost centre or category and stay apart.
    EXPECT_EQ(linhas(QStringLiteral("select CONTAEV, CONTACC, VALOR, coalesce(Obra, 0) from DOCPAGCC where NUMDOC=%1 order by id").arg(r.Pgto)),
              QStringLiteral("4.01|01|50|5\n4.01|02|10|0\n4.02|01|15|0"));
    // Here the cost centre no longer matters: 50 + 10 make 60 for 4.01, and 4.02 keeps its 15.
    EXPECT_EQ(linhas(QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC=%1 order by id").arg(r.Pgto)),
              QStringLiteral("4.01|60\n4.02|15"));
    // The settlement's bank entry is reached through the number kept on the payable and takes the
    // 75 out of account 7.
    EXPECT_EQ(linhas(QStringLiteral("select d.CODCONTA, d.D_C, d.VALOR from DOCPAG p join DIARIO d on d.NUMLAN = p.NUMLANBCO where p.NUMINT=%1")
                         .arg(r.Pgto)),
              QStringLiteral("7|S|75"));
    // A transfer is a pair of bank entries: the one whose number the closing returns, and a second
    // that points back to it through NUMLANORI. 200 leaves account 7 and 200 enters account 8.
    EXPECT_EQ(linhas(QStringLiteral("select CODCONTA, D_C, VALOR from DIARIO where NUMLAN=%1 or NUMLANORI=%1 order by NUMLAN").arg(r.Lcto)),
              QStringLiteral("7|S|200\n8|E|200"));
    // All six entries are stamped with the payable, the supply and the transfer included. The
    // transfer alone also carries the number of its bank entry.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from CaixaDocs where Pgto=%1 and Conferido='S'").arg(r.Pgto)), QStringLiteral("6"));
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from CaixaDocs where Lcto=%1").arg(r.Lcto)), QStringLiteral("1"));
    EXPECT_EQ(caixas::FaturaDoUltimoFechamento(*c, 3), r.Pgto);

    // The reversal is given nothing but the payable's number and has to find the remaining rows
    // from it. Afterwards the desk has no last closing, which is reported as 0.
    caixas::EstornarFechamentoCaixa(*c, r.Pgto);
    EXPECT_EQ(tudo(), antes);
    EXPECT_EQ(caixas::FaturaDoUltimoFechamento(*c, 3), 0);
}

TEST_F(FechamentoDeCaixa, UmLancamentoDoDiaDoFechamentoQueFicouDeForaFechaNaProximaVez)
{
    const caixas::TResultadoFechamento primeiro = caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), proposta());
    // The new entry bears the very date on which the desk has just been closed.
    c->execute(QStringLiteral("insert into CaixaDocs (idCaixa, Data, Valor, Tipo, \"Situação\", Categoria, Conferido) "
                              "values (3, '2026-05-05 00:00:00', 5, 'D', 'Q', '4.02', 'S')"));
    // Closing again for the same date picks up just this entry: 5 of expenses, and the balance
    // goes from 325 to 320. Choosing entries by a date later than the last closing would miss it.
    const caixas::TResultadoFechamento segundo = caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), proposta());
    EXPECT_DOUBLE_EQ(segundo.Despesas, 5);
    EXPECT_DOUBLE_EQ(segundo.Saldo, 320);
    EXPECT_EQ(caixas::FaturaDoUltimoFechamento(*c, 3), segundo.Pgto);

    // only the last closing goes back, and then the one before it
    EXPECT_THROW(caixas::EstornarFechamentoCaixa(*c, primeiro.Pgto), EErro);
    // Undoing the second closing gives its 5 back, from 320 to 325, and makes the first closing
    // the last one again, so that it could now be reversed in turn.
    caixas::EstornarFechamentoCaixa(*c, segundo.Pgto);
    EXPECT_EQ(linhas(QStringLiteral("select Saldo from Caixa where idCaixa=3")), QStringLiteral("325"));
    EXPECT_EQ(caixas::FaturaDoUltimoFechamento(*c, 3), primeiro.Pgto);
}

TEST_F(FechamentoDeCaixa, RecusasNaoEscrevemNada)
{
    const QString antes = tudo();
    // The dates sit around the seeded entries, which run from 2 to 5 May: on 1 May there is
    // nothing to list, and 6 May lies beyond the last entry.
    struct Caso {
        const char *preparo;
        QDate lote;
        const char *mensagem;
    } casos[] = {
        {nullptr, QDate(), "Data de fechamento deve ser definida"},
        {nullptr, QDate(2026, 5, 1), "Nenhum lançamento foi listado para fechamento"},
        {nullptr, QDate(2026, 5, 6), "Data de fechamento não pode ser maior que a data do último lançamento listado"},
        // the transfer fails after the payable was written: nothing stays
        {"update Caixa set ContaTrf=null", QDate(2026, 5, 5), "não tem conta para transferência"},
        {"update CaixaDocs set Conferido='N' where Valor=20", QDate(2026, 5, 5), "não está conferido, caixa não pode ser fechado"},
    };
    // The preparations add up, because nothing undoes them between cases. The last case therefore
    // still has no transfer account, yet it must complain about the unchecked entry, so that check
    // has to come before the transfer.
    for (const Caso &k : casos) {
        if (k.preparo)
            c->execute(QString::fromUtf8(k.preparo));
        // Taken after the preparation, so that its own update is not mistaken for something the
        // refused closing wrote.
        const QString agora = tudo();
        try {
            caixas::FecharCaixa(*c, 3, k.lote, proposta());
            ADD_FAILURE() << k.mensagem;
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(k.mensagem))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(tudo(), agora) << k.mensagem;
    }
    EXPECT_NE(antes, QString());
}

// The window: the running balance from the desk's own, the refusals before anything is written,
// the billing dialog proposing the composed history, and the reversal from the desk's pop-up.
TEST_F(FechamentoDeCaixa, JanelaFechaPeloLoteEEstornaPeloMenuDoCaixa)
{
    QString proposto;
    // One runner serves both the billing and the reversal, so it types only into the fields that
    // the dialog leaves enabled. A different modal window is cancelled.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *f = qobject_cast<TCaixaFatura *>(w);
        if (!f)
            return int(ui::ModalResult::Cancel);
        if (f->edtLocal->isEnabled())
            f->edtLocal->setText(QStringLiteral("01"));
        if (f->edtDocumento->isEnabled())
            f->edtDocumento->setText(QStringLiteral("DIN"));
        // The proposal is recorded before the button's handler runs, caption first, so that the
        // caption later tells a billing from a reversal.
        proposto = f->btnFaturar->text() + u':' + f->edtHistorico->text() + u':' + f->edtValor->text() + u':' + f->edtTransferencias->text();
        f->btnFaturarClick();
        return int(ui::ModalResult::Ok);
    });
    TCaixaFec janela;
    ASSERT_EQ(janela.grdCaixas->rowCount(), 1);
    EXPECT_EQ(janela.grdCaixas->item(0, 0)->text(), QStringLiteral("Ana (Loja)"));
    ASSERT_EQ(janela.grdLancamentos->rowCount(), 6);
    // Column 6 holds the running balance. It starts from the desk's 100, so the last of the six
    // rows shows the balance after them all.
    EXPECT_EQ(janela.grdLancamentos->item(5, 6)->text(), QStringLiteral("325,00")) << "100 + 500 - 75 - 200";
    EXPECT_TRUE(janela.edtSaldo->text().isEmpty()) << "no batch date, no balance";
    // Nothing has been closed yet, so there is nothing to reverse.
    EXPECT_FALSE(janela.ppiEstornarFechamento->isEnabled());
    const QString antes = tudo();
    try {
        janela.btnOkClick();
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Data de fechamento deve ser definida"));
    }
    // The entries up to 4 May are 500, 30, 20 and 10, which gives 100 + 500 - 60 = 540. Listing is
    // only a preview, so the snapshot has to stay the same.
    janela.edtDataLote->setText(QStringLiteral("04/05/2026"));
    janela.ListarLancamentos(janela.CaixaAtual(), janela.DataLote());
    EXPECT_EQ(janela.grdLancamentos->rowCount(), 4);
    EXPECT_EQ(janela.edtSaldo->text(), QStringLiteral("540,00"));
    EXPECT_EQ(tudo(), antes);

    janela.btnOkClick();
    // Only 60,00 is billed and nothing is transferred, because the 200 and the 15 are dated 5 May.
    EXPECT_EQ(proposto, QStringLiteral("Faturar:Faturamento do caixa 3 de Ana (Loja):60,00:0,00"));
    EXPECT_EQ(linhas(QStringLiteral("select Saldo from Caixa where idCaixa=3")), QStringLiteral("540"));
    ASSERT_EQ(janela.grdLancamentos->rowCount(), 2) << "the entries after the batch date stay open";
    EXPECT_FALSE(janela.grdCaixas->item(0, 3)->text().isEmpty());
    ASSERT_TRUE(janela.ppiEstornarFechamento->isEnabled());

    // The same dialog opens with the other caption, and after the reversal the six entries are
    // open again.
    janela.ppiEstornarFechamentoClick();
    EXPECT_TRUE(proposto.startsWith(QStringLiteral("Estornar:"))) << proposto.toStdString();
    EXPECT_EQ(tudo(), antes);
    EXPECT_EQ(janela.grdLancamentos->rowCount(), 6);
}

}

namespace {

// Another workstation moves the desk between the listing and the closing, or between the closing
// and its reversal: the work is refused whole and the other user's change stays.
TEST_F(FechamentoDeCaixa, OutroUsuarioAlterouOCaixaEntaoNadaEGravado)
{
    // A second connection to the same database plays the other user, so its updates do not pass
    // through the connection that closes the desk.
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(c->connectionString());
    outra.open();
    // Gives the text of the refusal, or an empty string when the call goes through, so one
    // comparison covers either outcome. Exceptions that are not an EErro still escape and fail the
    // test.
    const auto recusa = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    const QString alterado = QStringLiteral("O caixa 3 foi alterado por outro usuário desde que foi lido. Liste os lançamentos novamente.");

    // listed with 100.00 on 30/04; the other sets 150.00 before the closing
    caixas::TPropostaFatura p = proposta();
    // The proposal carries the date and the balance as they were listed, and the closing compares
    // them with the desk as it stands now. The empty QTime gives midnight, matching the 00:00:00
    // stored in the row.
    p.DataLida = QVariant(QDateTime(QDate(2026, 4, 30), QTime()));
    p.SaldoLido = 100;
    outra.execute(QStringLiteral("update Caixa set Saldo = 150 where idCaixa = 3"));
    const QString antes = tudo();
    EXPECT_EQ(recusa([&] { caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), p); }), alterado);
    EXPECT_EQ(tudo(), antes);
    // the other's date alone is a change too
    outra.execute(QStringLiteral("update Caixa set Saldo = 100, Data = '2026-04-29 00:00:00' where idCaixa = 3"));
    const QString antesDaData = tudo();
    EXPECT_EQ(recusa([&] { caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), p); }), alterado);
    EXPECT_EQ(tudo(), antesDaData);
    // With the balance already back at 100, restoring the date makes the desk match the proposal
    // again, so the same p is accepted below.
    outra.execute(QStringLiteral("update Caixa set Data = '2026-04-30 00:00:00' where idCaixa = 3"));

    // as listed it closes; the other then corrects the balance, and the reversal would lose it
    const caixas::TResultadoFechamento r = caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), p);
    // The closing left 325. With 330 in its place the reversal has to refuse, or it would
    // overwrite the correction with the old 100.
    outra.execute(QStringLiteral("update Caixa set Saldo = 330 where idCaixa = 3"));
    const QString fechado = tudo();
    EXPECT_EQ(recusa([&] { caixas::EstornarFechamentoCaixa(*c, r.Pgto); }), alterado);
    EXPECT_EQ(tudo(), fechado);
    // Once the balance is again what the closing wrote, the reversal goes through and returns the
    // desk to 100.
    outra.execute(QStringLiteral("update Caixa set Saldo = 325 where idCaixa = 3"));
    EXPECT_EQ(recusa([&] { caixas::EstornarFechamentoCaixa(*c, r.Pgto); }), QString());
    EXPECT_EQ(linhas(QStringLiteral("select Saldo from Caixa where idCaixa=3")), QStringLiteral("100"));
}

}

namespace {

// The chart of the accounting test: plan 2 from 2026 on, the working plan.
class PlanoDoCaixa : public TPlanoDeContasEmVigor {
public:
    int NumeroDoPlanoDeTrabalho() override { return 2; }
    QString MascaraDoPlanoDeTrabalho() override { return {}; }
    // The plan depends on the date: 31 December 2025 gives plan 1 and 1 January 2026 gives plan 2.
    // The closing of 5 May 2026 therefore uses plan 2, the one the fixture's accounts are inserted
    // under.
    int NumeroDoPlanoNaData(const QDate &data) override { return data >= QDate(2026, 1, 1) ? 2 : 1; }
    QString MascaraDoPlanoNaData(const QDate &) override { return {}; }
    // There is no field behind the mask here, so code using this plan has to cope with null.
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override { return nullptr; }
};

// Under the obligatory accounting integration the desk's payable carries the provision and the
// settlement entries the editor builds, its closed period asks for an authoriser, and the
// reversal takes them away with the rest.
class FechamentoContabilizado : public FechamentoDeCaixa {
protected:
    void SetUp() override
    {
        FechamentoDeCaixa::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The plan in force is a pointer shared beyond this fixture, and plano is a member of it.
        // The previous pointer is kept so that TearDown can put it back before plano is destroyed.
        anterior = DefinirPlanoDeContas(&plano);
        // These rows tie the desk's data to accounts of plan 2: category 4.01 to 31, 4.02 to 32,
        // bank account 7 to 51 and supplier 41 to 21. The supplier is also marked to have its
        // provision posted.
        for (const char *s : {
                 "insert into LCBA1Hdr (NUMPLC, Data) values (2, '2026-01-01 00:00:00')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '21', 'A'), (2, '31', 'A'), (2, '32', 'A'), (2, '51', 'A')",
                 "insert into EVENTO (CONTAEV, CODCTA) values ('4.01', '31'), ('4.02', '32')",
                 "update CONTA set CODCTA = '51' where CODCONTA = 7",
                 "insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (41, 'ANA', '21', 'S')",
             })
            c->execute(QString::fromUtf8(s));
        // The integration is switched on last, when the accounts it relies on are already in
        // place.
        Parametro("PEMPRESA", "CtbIntegradaFin", "'O'");
    }
    void TearDown() override
    {
        DefinirPlanoDeContas(anterior);
        FechamentoDeCaixa::TearDown();
    }
    static void Parametro(const char *tabela, const char *coluna, const char *valor)
    {
        // The value goes into the statement as it is, so a caller passes text with its SQL quotes,
        // as in "'O'". The update has no condition and reaches every row of the table; the
        // reopening makes the module read the new value.
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update %1 set %2 = %3").arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                                                                    QString::fromLatin1(valor)));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    PlanoDoCaixa plano;
    TPlanoDeContasEmVigor *anterior = nullptr;
};

TEST_F(FechamentoContabilizado, OPagarLevaProvisaoEQuitacaoEOEstornoDesfazTudo)
{
    const QString antes = tudo();
    const caixas::TResultadoFechamento r = caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), proposta());
    // the provision's and the settlement's lines split by the works of the cost-centre rows (the
    // 50.00 of works 5), the settlement as the settlement windows post it
    EXPECT_EQ(linhas(QStringLiteral("select h.Tipo, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, coalesce(l.Obra, 0) from LCBA2Hdr h join LCBA2 l on "
                                    "l.A02_NUMLCT = h.NUMLCT where h.ChaveDocpag = %1 order by h.Tipo, l.A02_D_C, l.A02_CODCTA, coalesce(l.Obra, 0)")
                         .arg(r.Pgto)),
              QString::fromUtf8("Provisão|21|C|25|0\nProvisão|21|C|50|5\nProvisão|31|D|10|0\nProvisão|31|D|50|5\nProvisão|32|D|15|0\n"
                                "Quitação|51|C|25|0\nQuitação|51|C|50|5\nQuitação|21|D|25|0\nQuitação|21|D|50|5"));
    caixas::EstornarFechamentoCaixa(*c, r.Pgto);
    EXPECT_EQ(tudo(), antes);
}

TEST_F(FechamentoContabilizado, PeriodoFechadoPedeAutorizadorEUmCancelarNaoGravaNada)
{
    // The accounting period is closed up to 31 May, which covers the batch date of 5 May.
    Parametro("PARFN", "DatFecContabil", "'2026-05-31 00:00:00'");
    QStringList perguntas;
    // Every modal window is cancelled, but only the authoriser's dialog has its text recorded, so
    // an empty list would mean that no leave was asked for.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        if (auto *p = qobject_cast<TPedeAutorizadorCtb *>(w))
            perguntas << p->lblProblema->text();
        return int(ui::ModalResult::Cancel);
    });
    const QString antes = tudo();
    // A cancelled authorisation surfaces as EAbort, and by then nothing of the payable, the
    // transfer or the desk's balance may remain written.
    EXPECT_THROW(caixas::FecharCaixa(*c, 3, QDate(2026, 5, 5), proposta()), EAbort);
    ASSERT_FALSE(perguntas.isEmpty());
    EXPECT_TRUE(perguntas[0].contains(QStringLiteral("fechamento contábil"))) << perguntas[0].toStdString();
    EXPECT_EQ(tudo(), antes);
}

}
