// "Contabilização", the review of a settlement's lines, headless on a real company: the lines the
// engine builds by the settlement's kind, merged; generated once unless the operator asks again, so
// what he changed stays; emptied when the settlement's values change; the cost-centre columns by
// the company's setting.
#include "Cb/EdicaoContabilizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace revisao_teste {

class RevisaoDaQuitacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX', CtbIntegradaFin='S'"));
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1101"), QStringLiteral("1102"), QStringLiteral("3070")});
        Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
        // a customer who posts no provisions: the settlement goes to the document's categories
        Adm(QString::fromUtf8("insert into CLIENTE (CLIENTE, CODCTA, \"Contabilizar Provisão\") values (50, '1101', 'N')"));
        Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Vendas', '3070'), ('302', 'Outras vendas', '3070')"));
        Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, SERDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, VALOR, VALORPAGO, DATAPGTO) "
                           "values ('NF', 12, '1', 'Venda 12', 50, '001', '1', 'Q', 100, 100, '2026-04-10')"));
        numint = PrimeiroValor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
        // two categories on one account: one line
        Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 60), (%1, '302', 40)").arg(numint));
        ModuloDados->ReabrirParametrosEmpresa();
        quitacao.setConnection(&ModuloDados->Empresa);
        quitacao.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        quitacao.open();
    }
    void TearDown() override
    {
        quitacao.close();
        ModuloConectado::TearDown();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QVariant PrimeiroValor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QStringList Linhas(TEdicaoContabilizacao &j)
    {
        QStringList r;
        for (const TLinhaContabil &l : j.Linhas())
            r << QStringLiteral("%1 %2 %3").arg(l.Conta, QString(l.DebitoCredito)).arg(l.Valor, 0, 'f', 2);
        return r;
    }
    // What the operator types on the bank's line.
    static void NaLinhaDebitada(TEdicaoContabilizacao &j, const char *conta, double valor)
    {
        db::Dataset &l = j.qryLcba2;
        ASSERT_TRUE(l.locate(QStringLiteral("A02_D_C"), QStringLiteral("D")));
        l.edit();
        l.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(conta));
        l.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
        l.post();
    }
    int numint = 0;
    db::Dataset quitacao{QStringLiteral("DOCREC")};
};

TEST_F(RevisaoDaQuitacao, GeraUmaVezEGuardaOQueOOperadorMudou)
{
    const QStringList geradas{QStringLiteral("3070 C 100.00"), QStringLiteral("1102 D 100.00")};
    // any kind the window does not know is an ordinary settlement
    for (int tipo : {0, 5}) {
        SCOPED_TRACE(tipo);
        TEdicaoContabilizacao j(nullptr, tipo);
        j.DataSetQuitacao = &quitacao;
        j.CodConta = 1;
        EXPECT_FALSE(j.LancamentosGerados);
        j.RefazerLctos();
        EXPECT_TRUE(j.LancamentosGerados);
        EXPECT_EQ(Linhas(j), geradas);
    }

    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    // the operator changes the bank's account; the program asking again keeps it
    NaLinhaDebitada(j, "1101", 100.0);
    j.RefazerLctos();
    EXPECT_EQ(Linhas(j), (QStringList{QStringLiteral("3070 C 100.00"), QStringLiteral("1101 D 100.00")}));
    // "Recalcular lançamentos" builds them again
    emit j.lblRecalcular->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(Linhas(j), geradas);
    // values changed: emptied, and the next call builds them again
    NaLinhaDebitada(j, "1101", 100.0);
    j.LimparLancamentos();
    EXPECT_FALSE(j.LancamentosGerados);
    EXPECT_TRUE(Linhas(j).isEmpty());
    j.RefazerLctos();
    EXPECT_EQ(Linhas(j), geradas);
    // the window writes nothing
    EXPECT_EQ(PrimeiroValor(QStringLiteral("select count(*) from LCBA2")).toInt(), 0);

    // a generation that fails leaves the window as it was
    TEdicaoContabilizacao semLinha(nullptr, 0);
    EXPECT_THROW(semLinha.RefazerLctos(), EErro);
    EXPECT_FALSE(semLinha.LancamentosGerados);
}

// OK takes only lines that balance on accounts of the plan at the settlement's date.
TEST_F(RevisaoDaQuitacao, OkSoComLinhasQueFecham)
{
    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    const struct {
        const char *conta;
        double valor;
        bool aceita;
    } casos[] = {{"1102", 90.0, false}, {"9999", 100.0, false}, {"1102", 100.0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        NaLinhaDebitada(j, c.conta, c.valor);
        j.setResult(QDialog::Rejected);
        j.btnOkClick();
        EXPECT_EQ(j.result() == QDialog::Accepted, c.aceita) << presenter.texts().join(u'\n').toStdString();
    }
}

TEST_F(RevisaoDaQuitacao, ColunasDoCentroDeCustoPeloParametro)
{
    for (const char *usar : {"S", "N", ""}) {
        SCOPED_TRACE(usar);
        Adm(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='%1'").arg(QString::fromLatin1(usar)));
        ModuloDados->ReabrirParametrosEmpresa();
        TEdicaoContabilizacao j(nullptr, 0);
        QStringList campos;
        for (const QString &c : j.grdLcba2->selected())
            campos << c.section(u'\t', 0, 0);
        const QStringList base{QStringLiteral("A02_CODCTA"), QStringLiteral("Descta"),     QStringLiteral("Obra"),
                               QStringLiteral("NomeObra"),   QStringLiteral("A02_D_C"),    QStringLiteral("A02_VALOR"),
                               QStringLiteral("A02_HISTOR"), QStringLiteral("A02_CODDOC")};
        const QStringList comCentro = base + QStringList{QStringLiteral("CONTACC"), QStringLiteral("DESCCC")};
        EXPECT_EQ(campos, *usar == 'S' ? comCentro : base);
    }
}

} // namespace revisao_teste
