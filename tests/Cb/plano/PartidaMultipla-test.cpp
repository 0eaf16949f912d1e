// The editor of whole entries: its totals kept line by line, the size rule of a new entry, the
// date the guard tests, and an entry deleted in one transaction with its closed-period log.
#include "Cb/motor/Fechamento.h"
#include "Cb/plano/PartidaDobrada.h"
#include "Cb/plano/PartidaMultipla.h"
#include "Repositorio/core/Excecoes.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace multipla_teste {

// Returns the message of an EErro, or an empty string when f finishes. Other exceptions pass
// through, which is why the cancelled deletion further down is tested with EXPECT_THROW instead.
QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

}

TEST(PartidaMultipla, TotaisAcompanhamAsLinhas)
{
    // One object goes through the whole test, so each step starts from the sums the previous one
    // left. Reordering the calls changes the expected footers.
    ctb::TTotaisDaPartida t;
    EXPECT_EQ(t.Rodape(), QStringLiteral("<Inválido>"));
    EXPECT_FALSE(t.PodeGravar());
    // A line left without a side counts as a debit.
    t.Adicionar(QString(), 100);
    t.Adicionar(QStringLiteral("C"), 60);
    EXPECT_EQ(t.Rodape(), QStringLiteral("DB a maior: R$ 40,00"));
    // The old value is passed along with the new one: the credit goes from 60 to 60 - 60 + 100 =
    // 100 and meets the debit of 100.
    t.MudarValor(QStringLiteral("C"), 60, 100);
    EXPECT_EQ(t.Rodape(), QStringLiteral("100,00"));
    EXPECT_TRUE(t.PodeGravar());
    // A blank side already counts as debit, so naming it D must leave both sums at 100.
    t.MudarLado(QString(), QStringLiteral("D"), 100);
    EXPECT_TRUE(t.PodeGravar());
    // Moving the 100 takes it from one sum and adds it to the other: debit 0, credit 200, a
    // difference of 200.
    t.MudarLado(QStringLiteral("D"), QStringLiteral("C"), 100);
    EXPECT_EQ(t.Rodape(), QStringLiteral("CR a maior: R$ 200,00"));
    // Two lines of 100 are on the credit side by now; removing both brings the sums back to zero,
    // which is again an invalid footer and not a balanced entry.
    t.Remover(QStringLiteral("C"), 100);
    t.Remover(QStringLiteral("C"), 100);
    EXPECT_EQ(t.Rodape(), QStringLiteral("<Inválido>"));
    EXPECT_FALSE(t.PodeGravar());
}

TEST(PartidaMultipla, TamanhoEDataDoGuarda)
{
    // 1000 lines is the last size accepted, and the message gives the surplus, 1001 - 1000 = 1.
    // The limit holds only while inserting: an existing entry of 1500 lines passes.
    const struct {
        int linhas;
        bool inserindo;
        const char *erro;
    } casos[] = {
        {1000, true, ""},
        {1001, true, "Não é permitido incluir lançamentos com mais de 1.000 linhas, exclua 1 e abra outro lançamento complementar para inseri-las"},
        {1500, false, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(multipla_teste::Erro([&] { ctb::VerificarQuantidadeDeLinhas(c.linhas, c.inserindo); }), QString::fromUtf8(c.erro))
            << c.linhas;
    // The guard gets the earlier of the two dates, whichever argument carries it. A null QDate
    // sorts before a valid one, so a plain minimum would pick the null; the last check wants the
    // valid date.
    const QDate marco(2025, 3, 10), abril(2025, 4, 5);
    EXPECT_EQ(ctb::DataDoGuardaDoLancamento(marco, abril), marco);
    EXPECT_EQ(ctb::DataDoGuardaDoLancamento(abril, marco), marco);
    EXPECT_EQ(ctb::DataDoGuardaDoLancamento(QDate(), abril), abril);
}

namespace {

class ExclusaoDoLancamento : public ModuloConectado {
protected:
    // As the base SetUp may end without a ModuloDados, the inserts wait for the null check. One
    // plan in force since 2024 covers all the dates used below.
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01', null)"));
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A')"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Reads the first field of the first row, so it suits queries that return a row in any case,
    // such as count(*).
    static int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // Posts a balanced entry of 10 and returns its number. With neither template nor cost centre
    // it makes two rows in LCBA2, one debit and one credit, the 2 that is counted near the end.
    static int Lancar(const QDate &data)
    {
        ctb::TPartidaDobrada p;
        p.Data = data;
        p.ContaDebito = QStringLiteral("3070");
        p.ContaCredito = QStringLiteral("1101");
        p.Valor = 10;
        return ctb::GravarPartidaDobrada(p);
    }
};

}

TEST_F(ExclusaoDoLancamento, UmaTransacaoEORegistroNoPeriodoFechado)
{
    // Answers the modal dialogs in place of a user: the authoriser's dialog gets a name first, and
    // whatever dialog opens is accepted. It stays in force until another runner is set up further
    // down.
    ui::ScopedModalRunner runner([](QWidget *w) {
        if (auto *p = dynamic_cast<TPedeAutorizadorCtb *>(w))
            p->NomeAutorizador = QStringLiteral("Gerente");
        return int(ui::ModalResult::Ok);
    });
    // Both entries are posted before the closing date is set, so that only their deletion meets
    // the closed period. The first is dated on the closing day itself, which counts as closed; the
    // second is on the first open day.
    const int fechado = Lancar(QDate(2025, 3, 31));
    const int aberto = Lancar(QDate(2025, 4, 1));
    Adm(QStringLiteral("update PARFN set DatFecContabil='2025-03-31'"));
    const struct {
        int numlct;
        std::size_t registros;
    } casos[] = {{fechado, 1}, {aberto, 0}};
    for (const auto &c : casos) {
        // The log is compared by growth and not by size, so records already there do not disturb
        // the result.
        const std::size_t antes = ctb::LerRegistroDoFechamento().size();
        ctb::ExcluirLancamento(c.numlct);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT=%1").arg(c.numlct)), 0);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(c.numlct)), 0);
        const auto registro = ctb::LerRegistroDoFechamento();
        // Has to be an ASSERT: the next check calls back(), which is undefined on an empty log.
        ASSERT_EQ(registro.size() - antes, c.registros) << c.numlct;
        if (c.registros)
            EXPECT_EQ(registro.back().Complemento,
                      QStringLiteral("Autorizador=Gerente;Fechamento=31/03/2025;Data=31/03/2025;Chave=%1").arg(fechado));
    }
    // Deleted on another workstation meanwhile: refused, nothing else touched.
    const int outro = Lancar(QDate(2025, 4, 2));
    // The loop has already deleted this entry, so a second attempt finds what a late workstation
    // would find.
    EXPECT_EQ(multipla_teste::Erro([&] { ctb::ExcluirLancamento(fechado); }), QStringLiteral("Lançamento %1 não existe").arg(fechado));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(outro)), 2);
    // A cancelled authorisation deletes nothing.
    const int antigo = Contar(QStringLiteral("select count(*) from LCBA2Hdr"));
    // Moving the closing date to 30 April puts the entry of 2 April into the closed period, so its
    // deletion now needs authorisation.
    Adm(QStringLiteral("update PARFN set DatFecContabil='2025-04-30'"));
    // Takes over from the first runner and cancels each dialog. The cancellation must surface as
    // EAbort before a header is removed.
    ui::ScopedModalRunner cancela([](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_THROW(ctb::ExcluirLancamento(outro), EAbort);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), antigo);
}
