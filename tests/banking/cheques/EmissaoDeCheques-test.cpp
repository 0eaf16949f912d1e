// The numbering of printed cheques on a company made by the program: single entries and a
// grouping numbered in order from the first number, a cancelled number stopping the run
// whatever its zeros, the journal's "$Cheque" and "$Favorecido" filled through every entry of a
// grouping, and a cheque another connection numbered meanwhile undoing the whole run.
#include "banking/cheques/ChequeEmissao.h"
#include "banking/cheques/EmissaoDeCheques.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Follows a cheque run through its three steps: ChequesAEmitir collects the entries still without
// a number, NumerarCheques assigns numbers in memory, and GravarEmissaoDeCheques writes them to
// the journal and the histories. The order matters, because each step works on the list left by
// the one before. The helpers insert rows and read them back over the EmpresaAdm connection. The
// last test runs the same path through the window, where the answer to a question decides whether
// anything is written.
class EmissaoDeCheques : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // First column of the first row. No row gives an invalid QVariant, which toInt turns into 0
    // and toString into an empty text.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // numchq goes into the SQL unquoted, so "NULL" becomes a real null and "5" a number. The key
    // is read back as the highest NUMLAN, which holds while nothing else inserts in between. The
    // default payee ends in a blank on purpose: the filled histories are expected without it.
    static int Lancamento(double valor, const char *numchq = "NULL", const char *favorecido = "Fornecedor ")
    {
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, FAVORECIDO, TICADO, NUMCHQ) "
                           "values ('2026-03-03', 1, 'CHQ', 'S', %1, '%2', 'N', %3)")
                .arg(valor)
                .arg(QString::fromLatin1(favorecido), QString::fromLatin1(numchq)));
        return Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt();
    }
    // A payable paid by the entry, with its settlement journal line.
    static int Quitacao(int numlan, const QString &historico)
    {
        // Builds the chain from parent to child: the payable points at the entry by NUMLANBCO, the
        // header at the payable by ChaveDocpag, and the line at the header by A02_NUMLCT. Each key
        // is read as the maximum just after its insert, so the order cannot change.
        Sql(QStringLiteral("insert into DOCPAG (TIPO, VALOR, VALORLCTO, SITPGTO, NUMLANBCO) values ('Comum', 1, 1, 'Q', %1)").arg(numlan));
        const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
        Sql(QStringLiteral("insert into LCBA2Hdr (Tipo, ChaveDocpag) values ('Quitação', %1)").arg(numint));
        const int numlct = Valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
        Sql(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_D_C, A02_VALOR, A02_HISTOR) values (%1, 'C', 1, '%2')").arg(numlct).arg(historico));
        return Valor(QStringLiteral("select max(ID) from LCBA2")).toInt();
    }
    // The bank movement's own entry, keyed by the journal row.
    static int LancamentoDoMovimento(int numlan, const QString &historico)
    {
        // Here the header points straight at the DIARIO row, with no payable between, so a history
        // has a second route to its cheque.
        Sql(QStringLiteral("insert into LCBA2Hdr (Tipo, ChaveDiario) values ('MB', %1)").arg(numlan));
        const int numlct = Valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
        Sql(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_D_C, A02_VALOR, A02_HISTOR) values (%1, 'C', 1, '%2')").arg(numlct).arg(historico));
        return Valor(QStringLiteral("select max(ID) from LCBA2")).toInt();
    }
    // "-" marks an entry that exists without a number; a missing entry would give an empty text
    // instead.
    static QString Numero(int numlan) { return Valor(QStringLiteral("select coalesce(NUMDOC, '-') from DIARIO where NUMLAN = %1").arg(numlan)).toString(); }
    // Returns the text of the exception, or an empty one when f ends normally, so success and
    // refusal are both checked with a comparison.
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(EmissaoDeCheques, NumeradosEmOrdemEGravadosNoDiarioENoHistorico)
{
    // One entry has a null NUMCHQ and the other 0; both must count as single entries.
    const int a = Lancamento(10), b = Lancamento(20, "0");
    // Two entries under grouping 5 make one cheque of 30 + 40 = 70. Its payee is "Alfa", the first
    // alphabetically, though "Zeta" was entered first.
    const int g1 = Lancamento(30, "5", "Zeta"), g2 = Lancamento(40, "5", "Alfa");
    const int la = Quitacao(a, QStringLiteral("Pago com o cheque $Cheque a $Favorecido"));
    const int lg = Quitacao(g2, QStringLiteral("Cheque $Cheque, $Favorecido"));
    const int semMarca = Quitacao(b, QStringLiteral("Sem número"));
    // the payee alone is filled too, and the bank movement's own entry gets both
    const int soFavorecido = Quitacao(b, QStringLiteral("Pago a $Favorecido"));
    // Hangs on g1 while the settlement hangs on g2, so both members of the grouping must be
    // reached.
    const int movimento = LancamentoDoMovimento(g1, QStringLiteral("Cheque $Cheque a $Favorecido"));

    auto cheques = banking::ChequesAEmitir(1, QStringLiteral("CHQ"));
    ASSERT_EQ(cheques.size(), 3u);
    EXPECT_EQ(cheques[0].Lcto, a);
    EXPECT_EQ(cheques[1].Lcto, b);
    // A grouping has no single entry to name, so its Lcto is 0.
    EXPECT_EQ(cheques[2].Lcto, 0);
    EXPECT_DOUBLE_EQ(cheques[2].Valor, 70);
    EXPECT_EQ(cheques[2].Favorecido, QStringLiteral("Alfa"));
    banking::NumerarCheques(cheques, 100, 1, QStringLiteral("CHQ"));
    // Three cheques from 100 take 100, 101 and 102; the grouping uses up one number, not two.
    EXPECT_EQ(cheques[2].Numero, QStringLiteral("102"));
    // nothing is written before the run is confirmed
    EXPECT_EQ(Numero(a), QStringLiteral("-"));
    banking::GravarEmissaoDeCheques(cheques);
    EXPECT_EQ(Numero(a), QStringLiteral("100"));
    EXPECT_EQ(Numero(b), QStringLiteral("101"));
    EXPECT_EQ(Numero(g1), QStringLiteral("102"));
    EXPECT_EQ(Numero(g2), QStringLiteral("102"));
    EXPECT_FALSE(Valor(QStringLiteral("select DATAEMI from DIARIO where NUMLAN = %1").arg(g1)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select A02_HISTOR from LCBA2 where ID = %1").arg(la)).toString(), QStringLiteral("Pago com o cheque 100 a Fornecedor"));
    EXPECT_EQ(Valor(QStringLiteral("select A02_HISTOR from LCBA2 where ID = %1").arg(lg)).toString(), QStringLiteral("Cheque 102, Alfa"));
    // Entry b did receive 101, yet a history without marks must come out unchanged.
    EXPECT_EQ(Valor(QStringLiteral("select A02_HISTOR from LCBA2 where ID = %1").arg(semMarca)).toString(), QStringLiteral("Sem número"));
    EXPECT_EQ(Valor(QStringLiteral("select A02_HISTOR from LCBA2 where ID = %1").arg(soFavorecido)).toString(), QStringLiteral("Pago a Fornecedor"));
    // g1's own payee is "Zeta"; the history takes the payee of the cheque, "Alfa".
    EXPECT_EQ(Valor(QStringLiteral("select A02_HISTOR from LCBA2 where ID = %1").arg(movimento)).toString(), QStringLiteral("Cheque 102 a Alfa"));
    // Once numbered, the entries are no longer offered, so a second run finds nothing to print.
    EXPECT_TRUE(banking::ChequesAEmitir(1, QStringLiteral("CHQ")).empty());
}

TEST_F(EmissaoDeCheques, NumeroCanceladoPorValorInterrompe)
{
    Lancamento(10);
    Lancamento(20);
    for (const char *cancelado : {"101", "0000101"}) {
        // Leaves one cancelled number per pass, so "0000101" is tested without "101" beside it.
        Sql(QStringLiteral("delete from DIACAN"));
        Sql(QStringLiteral("insert into DIACAN (CODCONTA, CODDOC, NUMDOC) values (1, 'CHQ', '%1')").arg(QString::fromLatin1(cancelado)));
        auto cheques = banking::ChequesAEmitir(1, QStringLiteral("CHQ"));
        // The two entries would take 100 and 101, so the run stops at the second. The message
        // shows 101 without zeros in both passes.
        const QString erro = Erro([&] { banking::NumerarCheques(cheques, 100, 1, QStringLiteral("CHQ")); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("O cheque número 101 não pode ser emitido porque está cancelado."))) << cancelado << erro.toStdString();
        EXPECT_TRUE(erro.endsWith(QStringLiteral("\r\nA impressão será interrompida")));
    }
    // another account's cancelled number does not count; a number too long is refused
    Sql(QStringLiteral("update DIACAN set CODCONTA = 2"));
    auto cheques = banking::ChequesAEmitir(1, QStringLiteral("CHQ"));
    EXPECT_EQ(Erro([&] { banking::NumerarCheques(cheques, 100, 1, QStringLiteral("CHQ")); }), QString());
    // The second cheque would be 10000000, eight digits. Starting one lower ends at 9999999, which
    // still fits.
    EXPECT_FALSE(Erro([&] { banking::NumerarCheques(cheques, 9999999, 1, QStringLiteral("CHQ")); }).isEmpty());
    EXPECT_EQ(Erro([&] { banking::NumerarCheques(cheques, 9999998, 1, QStringLiteral("CHQ")); }), QString());
}

TEST_F(EmissaoDeCheques, OutraConexaoNumerouAntes)
{
    const int a = Lancamento(10), b = Lancamento(20);
    auto cheques = banking::ChequesAEmitir(1, QStringLiteral("CHQ"));
    banking::NumerarCheques(cheques, 100, 1, QStringLiteral("CHQ"));
    // the other desk printed the same second entry and confirmed first
    Sql(QStringLiteral("update DIARIO set NUMDOC = '555' where NUMLAN = %1").arg(b));
    // The numbers were assigned before the other desk's update, so the clash can show up only at
    // this write. Entry a would have become 100 and must be left without a number.
    EXPECT_EQ(Erro([&] { banking::GravarEmissaoDeCheques(cheques); }), QStringLiteral("Cheque 101 já foi emitido por outro usuário"));
    EXPECT_EQ(Numero(a), QStringLiteral("-"));
    EXPECT_EQ(Numero(b), QStringLiteral("555"));
}

TEST_F(EmissaoDeCheques, JanelaNumeraSoOImpressoEConfirmado)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('CHQ', 'Cheque', 'Cheque')"));
    const int a = Lancamento(10), b = Lancamento(20);
    TChequeEmissao janela;
    janela.edtCodconta->setText(QStringLiteral("1"));
    // setText does not emit textEdited, so the signal is sent by hand, as if the user had typed.
    emit janela.edtCodconta->textEdited(QStringLiteral("1"));
    // Typed in lower case, while the document is stored as "CHQ".
    janela.edtCoddoc->setText(QStringLiteral("chq"));
    emit janela.edtCoddoc->textEdited(QStringLiteral("chq"));
    EXPECT_EQ(janela.edtNomebanco->text(), QStringLiteral("Banco Um"));
    EXPECT_TRUE(janela.btnImprimir->isEnabled());
    janela.edtPrimeiro->setValue(100);

    // a preview numbers nothing
    janela.Visualizar();
    janela.EncerrarTelaDeVisualizacao();
    EXPECT_EQ(Numero(a), QStringLiteral("-"));

    // Goes through the printing steps by hand, without a printer. The answer has to be queued
    // before AposImprimir, which is where the confirmation is asked.
    const auto imprimir = [&](ui::ModalResult resposta) {
        janela.MontarRelatorio(false, 0);
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        presenter.answers << resposta;
        janela.AposImprimir(true);
        janela.EncerrarTelaDeVisualizacao();
    };
    // "Não" to the confirmation: nothing numbered, the first number stays
    imprimir(ui::ModalResult::No);
    EXPECT_EQ(Numero(a), QStringLiteral("-"));
    EXPECT_EQ(janela.edtPrimeiro->value(), 100);
    imprimir(ui::ModalResult::Yes);
    EXPECT_EQ(Numero(a), QStringLiteral("100"));
    EXPECT_EQ(Numero(b), QStringLiteral("101"));
    // 100 plus the two cheques printed: the next run starts where this one ended.
    EXPECT_EQ(janela.edtPrimeiro->value(), 102);
}

} // namespace
