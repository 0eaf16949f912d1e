// The cancelled cheques on a company made by the program: a number registered with who and
// when, the issue data kept only for an issued cheque, a number an entry carries refused, and
// the numbers compared as text.
#include "banking/cheques/CancelamentoCheques.h"
#include "banking/movimento/EdicaoLancamentoBancario.h"
#include "banking/movimento/LancamentoBancario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

// Works the cancellation window through its edit dataset, with no clicks: Cheque fills the three
// keys, Gravar runs the save, and Linha reads the stored row back from the database. One test
// follows a number from registration to a second window and then to a bank entry with a similar
// number. The other starts from a stored entry and expects its number to be refused. Both need
// account 1, which SetUp inserts.
class CancelamentoDeCheques : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base must run first, since ModuloDados is read right after it. When that is null the
        // insert is skipped, and the ASSERT_TRUE opening each test reports it.
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        db::Params p;
        ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')"), p);
    }
    // Joins the fields of the row the dataset opens on, so a whole record is compared as one
    // string; further rows would go unseen.
    static QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList campos;
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << d.field(i).asString();
        return campos.join(u'|');
    }
    static void Cheque(TCancelamentoChequesEdicao &e, const char *numero)
    {
        db::Dataset &m = e.TabelaEdicao;
        m.fieldByName(QStringLiteral("CODCONTA")).setValue(1);
        m.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("CHQ"));
        m.fieldByName(QStringLiteral("NUMDOC")).setValue(QString::fromLatin1(numero));
    }
    // Takes the base edit class, so it saves both cheque cancellations and bank entries. An empty
    // text means nothing was refused; the key returned is dropped.
    static QString Gravar(TEdicaoBase &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }
};

TEST_F(CancelamentoDeCheques, NumeroRegistradoComOperadorEDataDoServidor)
{
    ASSERT_TRUE(ModuloDados);
    TCancelamentoChequesEdicao e;
    ASSERT_FALSE(e.NaoInicializado());
    Cheque(e, "0001234");
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("EMITIDO")).asString(), QStringLiteral("N"));
    EXPECT_FALSE(e.gbxDadosDaEmissao->isEnabled());
    // issued: its data are typed; unticked again, they go at once
    e.TabelaEdicao.fieldByName(QStringLiteral("EMITIDO")).setValue(QStringLiteral("S"));
    EXPECT_TRUE(e.gbxDadosDaEmissao->isEnabled());
    e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Rasurado"));
    e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(12.5);
    e.TabelaEdicao.fieldByName(QStringLiteral("EMITIDO")).setValue(QStringLiteral("N"));
    // Checked before the save: the clearing comes from the change of EMITIDO itself, so 12.5 is
    // already gone when the record is written.
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).isNull());
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).isNull());
    ASSERT_EQ(Gravar(e), QString());

    // With no matching operator this yields an invalid QVariant, whose text is empty, and the
    // expected row would end in a bare "|".
    const QVariant operador = [] {
        db::Dataset o;
        o.setConnection(&ModuloDados->EmpresaAdm);
        o.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :N"));
        o.paramByName(QStringLiteral("N")).setValue(ModuloDados->ObterNomeOperador());
        o.open();
        return o.isEmpty() ? QVariant() : o.field(0).value();
    }();
    EXPECT_EQ(Linha(QStringLiteral("select CODCONTA, CODDOC, NUMDOC, EMITIDO, OPERADOR from DIACAN")),
              QStringLiteral("1|CHQ|0001234|N|") + operador.toString());
    EXPECT_EQ(Linha(QStringLiteral("select DATACAN from DIACAN")), ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));

    // another window finds it again by the three keys
    TCancelamentoChequesEdicao outro;
    Cheque(outro, "0001234");
    outro.BuscarCheque();
    // Browse means the window stands on the stored record instead of inserting a second one with
    // the same keys.
    EXPECT_EQ(outro.TabelaEdicao.state(), db::DatasetState::Browse);

    // compared as text: entry cheque 1234 is not the cancelled 0001234
    TEdicaoLancamentoBancario lancamento(nullptr, 2);
    db::Dataset &m = lancamento.TabelaEdicao;
    m.fieldByName(QStringLiteral("DATALAN")).setValue(QDateTime(QDate(2026, 3, 10), QTime()));
    m.fieldByName(QStringLiteral("D_C")).setValue(QStringLiteral("S"));
    m.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
    m.fieldByName(QStringLiteral("CODCONTA")).setValue(1);
    m.fieldByName(QStringLiteral("NUMDOC")).setValue(QStringLiteral("1234"));
    EXPECT_EQ(Gravar(lancamento), QString());
}

TEST_F(CancelamentoDeCheques, NumeroDeUmLancamentoNaoSeCancela)
{
    ASSERT_TRUE(ModuloDados);
    TDadosLancamentoBancario d;
    d.Data = QDate(2026, 3, 1);
    d.Conta = 1;
    d.CodigoDocumento = QStringLiteral("CHQ");
    d.NumeroDocumento = QStringLiteral("555");
    d.DebitoCredito = QStringLiteral("S");
    d.Valor = 30;
    const int numlan = GravarLancamentoBancario(ModuloDados->Empresa, d);
    TCancelamentoChequesEdicao e;
    Cheque(e, "555");
    // Account 1, CHQ and 555 match the entry on all three keys, and the message must carry the
    // NUMLAN that the entry's save returned.
    EXPECT_EQ(Gravar(e), QString::fromUtf8("Este cheque está vinculado ao lançamento bancário número %1 e, portanto, não pode ser cancelado").arg(numlan));
    EXPECT_EQ(Linha(QStringLiteral("select count(*) from DIACAN")), QStringLiteral("0"));
}

}
