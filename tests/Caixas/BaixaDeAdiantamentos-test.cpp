// The write-off of advances without a counter-document on a real company database: each advance
// once however often ticked, its entry reversed for the balance left against the contra
// category, nothing written when one of them fails, and the undo removing only its own reversal;
// and the bulk move of due dates refused whole for a row settled meanwhile. On either engine.
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include "Caixas/BaixaDeAdiantamentos.h"
#include "Cb/motor/Fechamento.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/consultas/AlteracaoGeralDeVencimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"

namespace {

// Prepares two paid advances that differ in what the write-off can reverse: 71 has a posted entry
// and 400.00 left, while 73 has no entry at all. Reversal 501 already exists for 71 under another
// origin, so tests can tell it apart from what the service writes.
class CaixasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Borrowed from the module, not owned. It stays null when the set-up returns early.
        c = &ModuloDados->Empresa;
        // Entry 500 debits 1.1.5 on branch 02 and credits 1.1.1 with no branch on the line, under
        // a header of branch 01. That difference lets a test see which branch each reversed line
        // takes.
        for (const char *s : {
                 "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA, Inativo) values ('9.01', 'Baixa de adiantamentos', '3.1.1', 'N')",
                 // 1,000.00 paid, 600.00 used: 400.00 left
                 "insert into DOCPAG (NUMINT, Tipo, VALOR, VALORLCTO, SITPGTO) values (71, 'Adiantamento', 1000, 1000, 'Q')",
                 "insert into DOCPAG (NUMINT, Tipo, VALOR) values (72, 'Comum', 600)",
                 "insert into DOCPAGVC (NUMINT, VALOR, SITPGTO, NUMADT) values (72, 600, 'A', 71)",
                 "insert into LCBA2Hdr (NUMLCT, Tipo, ChaveDocpag, Filial) values (500, 'Quitação', 71, '01')",
                 // the debit posted on a branch of its own, the credit on the entry's
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, Filial) values (500, '1.1.5', 'D', 1000, '01', '02'), "
                 "(500, '1.1.1', 'C', 1000, '01', null)",
                 // another operation's reversal of the same advance
                 "insert into LCBA2Hdr (NUMLCT, Tipo, ChaveDocpag, Origem) values (501, 'EstornoProvisão', 71, 'SituacaoDoDocfin')",
                 "insert into DOCPAG (NUMINT, Tipo, VALOR, SITPGTO) values (73, 'Adiantamento', 50, 'Q')",
             })
            c->execute(QString::fromUtf8(s));
        // These are the accounts used by entry 500 and by category 9.01.
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.1"), QStringLiteral("1.1.5"), QStringLiteral("3.1.1")});
    }
    // Turns each row into one string with its columns joined by "|", so a whole result compares as
    // a list, for example "71|B". The queries carry no parameters, and the resolver would answer
    // any name with an empty value.
    QStringList linhas(const QString &sql) const
    {
        QStringList out;
        for (const QVariantList &l : c->session().execute(*c, sql, [](const QString &) { return QVariant(); }, 30).rows) {
            QStringList t;
            // A null is spelled out so that it cannot pass for an empty text, and trimming drops
            // the padding of fixed-width columns.
            for (const QVariant &v : l)
                t << (v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed());
            out << t.join(u'|');
        }
        return out;
    }
    // Lists the reversals line by line, leaving out the seeded 501. The left join keeps a header
    // that has no lines, so a half-written reversal would still show up. Credits sort before
    // debits, which fixes the order the tests compare.
    QStringList estornos() const
    {
        return linhas(QStringLiteral("select h.ChaveDocpag, coalesce(h.Origem, ''), l.A02_CODCTA, l.A02_D_C, l.A02_VALOR from LCBA2Hdr h "
                                     "left join LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.Tipo = 'EstornoProvisão' and h.NUMLCT <> 501 "
                                     "order by l.A02_D_C"));
    }
    db::Connection *c = nullptr;
};

// Advance 71 is passed twice and must be reversed once, for 1000 - 600 = 400. Advance 73 is marked
// as written off too, but adds no reversal because nothing was posted for it.
TEST_F(CaixasNoBanco, CadaAdiantamentoUmaVezPeloSaldoQueSobrou)
{
    caixas::BaixarAdiantamentos(*c, false, {71, 71, 73}, QStringLiteral("9.01"), QDate(2026, 5, 10));
    EXPECT_EQ(linhas(QStringLiteral("select NUMINT, SITADT from DOCPAG where Tipo = 'Adiantamento' order by NUMINT")),
              (QStringList{u"71|B"_qs, u"73|B"_qs}));
    // The original debit on 1.1.5 comes back as a credit. The other side goes to 3.1.1, the
    // account of category 9.01, and not to 1.1.1, which the payment had credited.
    EXPECT_EQ(estornos(), (QStringList{u"71|BaixaDeAdiantamento|1.1.5|C|400"_qs, u"71|BaixaDeAdiantamento|3.1.1|D|400"_qs}));
    // The balance function still answers 400 after the write-off, so the reversal does not count
    // as use of the advance.
    EXPECT_EQ(linhas(QStringLiteral("select dbo.ObterSaldoBaixaAdiantamento('DOCPAG', 71)")), QStringList{u"400"_qs});
    // each reversed line on its source line's branch
    EXPECT_EQ(linhas(QStringLiteral("select l.A02_CODCTA, l.Filial from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                                    "where h.Tipo = 'EstornoProvisão' and h.NUMLCT <> 501 order by l.A02_D_C")),
              (QStringList{u"1.1.5|02"_qs, u"3.1.1|01"_qs}));

    // The undo also receives a repeated number. It sets the status to N and takes away the
    // reversal with its lines.
    caixas::DesfazerBaixas(*c, false, {71, 71});
    EXPECT_EQ(linhas(QStringLiteral("select SITADT from DOCPAG where NUMINT = 71")), QStringList{u"N"_qs});
    EXPECT_TRUE(estornos().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT = 501")), QStringList{u"1"_qs}) << "another writer's reversal stays";
}

// A write-off dated in the closed period asks its authoriser once and logs his leave with each
// advance it reversed; the advance with nothing posted leaves no row.
TEST_F(CaixasNoBanco, BaixaNoPeriodoFechadoRegistraOAutorizador)
{
    // The books are closed up to 31/05/2026, so the write-off date of 10/05/2026 falls inside the
    // closed period.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PARFN set DatFecContabil = '2026-05-31'"));
    int pedidos = 0;
    // Answers every modal window with OK and counts it, so a second request for leave would raise
    // the count above one. The authoriser's name is filled in only when the window is the one that
    // asks for it.
    ui::ScopedModalRunner runner([&pedidos](QWidget *w) {
        ++pedidos;
        if (auto *p = dynamic_cast<TPedeAutorizadorCtb *>(w))
            p->NomeAutorizador = QStringLiteral("contador");
        return int(ui::ModalResult::Ok);
    });
    // The log may already hold rows, so only the growth since this point is compared.
    const size_t antes = ctb::LerRegistroDoFechamento().size();
    caixas::BaixarAdiantamentos(*c, false, {71, 73}, QStringLiteral("9.01"), QDate(2026, 5, 10));
    EXPECT_EQ(pedidos, 1);
    const auto registro = ctb::LerRegistroDoFechamento();
    // Two advances are written off but one row is added, for 71, whose number ends the logged
    // text. Being fatal, this check also protects the back() calls that follow.
    ASSERT_EQ(registro.size() - antes, size_t(1));
    EXPECT_EQ(registro.back().Tabela, QStringLiteral("DOCPAG"));
    EXPECT_EQ(registro.back().Complemento, QStringLiteral("Autorizador=contador;Fechamento=31/05/2026;Data=10/05/2026;Chave=71"));
}

// Lines reversed in proportion one by one would round to 50.01 against 50.00: the rest goes on
// the side's last line and the reversal balances.
TEST_F(CaixasNoBanco, EstornoProporcionalFechaComOArredondamentoNaUltimaLinha)
{
    // Half of the 100.00 is used, so each debit is reversed at 50%. 33.33 gives 16.665, rounded to
    // 16.67, and 33.34 gives 16.67; three of those make 50.01. With the last line taking the rest,
    // it becomes 50.00 - 33.34 = 16.66.
    for (const char *s : {"insert into DOCPAG (NUMINT, Tipo, VALOR, VALORLCTO, SITPGTO) values (74, 'Adiantamento', 100, 100, 'Q')",
                          "insert into DOCPAG (NUMINT, Tipo, VALOR) values (75, 'Comum', 50)",
                          "insert into DOCPAGVC (NUMINT, VALOR, SITPGTO, NUMADT) values (75, 50, 'A', 74)",
                          "insert into LCBA2Hdr (NUMLCT, Tipo, ChaveDocpag) values (502, 'Quitação', 74)",
                          "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (502, '1.1.5', 'D', 33.33), "
                          "(502, '1.1.5', 'D', 33.33), (502, '1.1.5', 'D', 33.34), (502, '1.1.1', 'C', 100)"})
        c->execute(QString::fromUtf8(s));
    caixas::BaixarAdiantamentos(*c, false, {74}, QStringLiteral("9.01"), QDate(2026, 5, 10));
    // Three credits against one debit shows that the source lines are reversed separately, and
    // both sides must add up to exactly 50.
    EXPECT_EQ(linhas(QStringLiteral("select l.A02_D_C, count(*), sum(l.A02_VALOR) from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                                    "where h.Tipo = 'EstornoProvisão' and h.ChaveDocpag = 74 group by l.A02_D_C order by l.A02_D_C")),
              (QStringList{u"C|3|50"_qs, u"D|1|50"_qs}));
}

// The cases run on the same database with no clean-up between them, so each one also depends on
// the previous one having written nothing.
TEST_F(CaixasNoBanco, UmaFalhaNaoEscreveNada)
{
    struct Caso {
        std::vector<int> adiantamentos;
        const char *categoria, *mensagem;
    };
    // The second case puts the good advance 71 before the unknown 999: a service that saved
    // advance by advance would leave 71 written off. The third gives a category that leads to no
    // account.
    const Caso casos[] = {
        {{71}, "", "É preciso informar a categoria para a contrapartida do estorno da contabilização do adiantamento."},
        {{71, 999}, "9.01", "Adiantamento 999 não encontrado"},
        {{71}, "0.00", "A categoria informada não possui conta contábil vinculada"},
    };
    for (const Caso &k : casos) {
        try {
            caixas::BaixarAdiantamentos(*c, false, k.adiantamentos, QString::fromUtf8(k.categoria), QDate(2026, 5, 10));
            // Reached only when the call did not throw. It records the failure and lets the checks
            // below still run.
            ADD_FAILURE() << k.mensagem;
        } catch (const std::exception &e) {
            // Only the start of the message is compared, so the service may add detail after it.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(k.mensagem))) << e.what();
        }
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from DOCPAG where SITADT = 'B'")), QStringList{u"0"_qs}) << k.mensagem;
        EXPECT_TRUE(estornos().isEmpty()) << k.mensagem;
    }
}

TEST_F(CaixasNoBanco, VencimentosMudamTodosOuNenhum)
{
    // Gives document 72 an open instalment with the same due date as the document itself, so one
    // move covers both kinds of row.
    c->execute(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, VALOR, DATAVENC, SITPGTO) values (720, 72, 5, '2026-01-25', 'P')"));
    c->execute(QStringLiteral("update DOCPAG set DATAVENC = '2026-01-25', SITPGTO = 'P' where NUMINT = 72"));
    const std::vector<sf::LinhaDeVencimento> marcadas{{QStringLiteral("DOC"), 72, QDate(2026, 1, 25)}, {QStringLiteral("VC"), 720, QDate(2026, 1, 25)}};
    // Reads both dates in one row as day/month/year, so a single comparison shows whether the two
    // moved together.
    const QString ver = QStringLiteral("select convert(varchar(10), (select DATAVENC from DOCPAG where NUMINT = 72), 103) + ' ' + "
                                       "convert(varchar(10), (select DATAVENC from DOCPAGVC where Id = 720), 103)");
    // The instalment is settled after the rows to move were put together, as if someone paid it
    // while the list was open.
    c->execute(QStringLiteral("update DOCPAGVC set SITPGTO = 'Q' where Id = 720"));
    EXPECT_THROW(sf::AlterarVencimentos(*c, false, marcadas, QStringLiteral("10"), {}), std::exception);
    // The document row was still open and comes first in the list, yet its date must stay as it
    // was too.
    EXPECT_EQ(linhas(ver), QStringList{u"25/01/2026 25/01/2026"_qs});
    // An instalment with a null status counts as open, so the same list now goes through.
    c->execute(QStringLiteral("update DOCPAGVC set SITPGTO = null where Id = 720"));
    // The text "10" moves the dates by ten days: 25/01 becomes 04/02.
    sf::AlterarVencimentos(*c, false, marcadas, QStringLiteral("10"), {});
    EXPECT_EQ(linhas(ver), QStringList{u"04/02/2026 04/02/2026"_qs});
}

}
